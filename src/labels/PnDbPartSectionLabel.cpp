// PnDbPartSectionLabel.cpp — registration of PnDbPartSectionLabel and its access-checked forwarders.
#include "labels/PnDbPartSectionLabel.h"

#include <memory>

#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelCreation.h"
#include "labels/PnLabelReferenceAlignment.h"
#include "ox/OxGeVector3d.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

// Registers the class, guards the data held by PnImpPartSectionLabel with access checks, and
// builds new section labels. Getters and setters fetch the implementation through impForRead or
// impForWrite and fall back to an empty value, false or a status when that gives null. For a new
// label, creation packs the arguments into a record. createSectionLabel then gets an anchor from
// the section pipe network, stores the references and hands the label to PnLabelCreation::finish.
// An erase notice from the view or the part ends the label's life.
PN_DEFINE_DB_CLASS(PnDbPartSectionLabel, PnDbFeatureLabel, L"PN_PART_SECTION_LABEL", PnProxy::kEntity, 25, -1, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPartSectionLabel, PnDbFeatureLabel)

PnImpObj* PnDbPartSectionLabel::newImplementation() const { return new PnImpPartSectionLabel; }

// A 0 can be a real cut index or the answer without read access; the result alone does not tell
// them apart.
std::uint32_t PnDbPartSectionLabel::getCutIndex() const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  return imp != nullptr ? imp->cutIndex() : 0;
}

OxDbObjectId PnDbPartSectionLabel::getPartReferenceId() const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  return imp != nullptr ? imp->partReference().id() : OxDbObjectId();
}

OxDbObjectId PnDbPartSectionLabel::getPartReference(OxDbObjectId& id, std::vector<OxDbObjectId>& path,
                                                    Oxad::ErrorStatus& status) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>(&status);
  // On this exit id and path keep the caller's values, and status holds what impForRead reported.
  // Callers should check status before using either.
  if (imp == nullptr) return OxDbObjectId();
  id = imp->partReference().id();
  path = imp->partReference().path();
  status = Oxad::eOk;
  return id;
}

OxDbObjectId PnDbPartSectionLabel::getViewReferenceId() const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  return imp != nullptr ? imp->viewReference().id() : OxDbObjectId();
}

bool PnDbPartSectionLabel::setCutIndex(std::uint32_t index) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setCutIndex(index);
}

// markModified is passed on as given, so the caller decides; createSectionLabel passes false
// because its label has not been added yet.
bool PnDbPartSectionLabel::setPartReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                    OxDbDatabase* db, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setPartReferenceWithPath(id, path, db, markModified);
}

bool PnDbPartSectionLabel::setPartReference(const OxDbObjectId& id, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setPartReference(id, markModified);
}

bool PnDbPartSectionLabel::setViewReferenceWithPath(const OxDbObjectId& id, const std::vector<OxDbObjectId>& path,
                                                    OxDbDatabase* db, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setViewReferenceWithPath(id, path, db, markModified);
}

bool PnDbPartSectionLabel::setViewReference(const OxDbObjectId& id, bool markModified) {
  auto* imp = impForWrite<PnImpPartSectionLabel>();
  return imp != nullptr && imp->setViewReference(id, markModified);
}

Oxad::ErrorStatus PnDbPartSectionLabel::setReferenceAlignment(const PnvObjectReference& alignment) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // es receives the reason when access is refused, which is why it can be returned as it stands on
  // the next line.
  auto* imp = impForWrite<PnImpPartSectionLabel>(&es);
  if (imp == nullptr) return es;
  return PnLabelReferenceAlignment::setReferenceAlignmentAttribute(*imp, 0, alignment);
}

bool PnDbPartSectionLabel::getReferenceAlignment(PnvObjectReference& alignment) const {
  const auto* imp = impForRead<PnImpPartSectionLabel>();
  // The null test comes first, so without read access the result is false and alignment is not
  // written.
  return imp != nullptr && PnLabelReferenceAlignment::getReferenceAlignmentAttribute(*imp, 0, alignment);
}

Oxad::ErrorStatus PnDbPartSectionLabel::onReferencedObjectChanged(const OxDbObject* object, int reason) {
  if (object == nullptr) return Oxad::eNullArgument;
  // The implementation is taken directly, without the access check of the getters; a failed cast
  // gives null, which makes named false below.
  const auto* imp = dynamic_cast<const PnImpPartSectionLabel*>(implementation());
  const OxDbObjectId id = object->objectId();
  // The id must be non-null, otherwise an object without an id would match a label whose view or
  // part reference is still empty.
  const bool named =
      imp != nullptr && !id.isNull() && (imp->viewReference().id() == id || imp->partReference().id() == id);
  if (isErased() || !named || reason != kReasonErased)
    return PnDbFeatureLabel::onReferencedObjectChanged(object, reason);
  // The label lives only while its view and its part do.
  const Oxad::ErrorStatus upgraded = upgradeOpen();
  // Two results let the erase go on: eOk, when the label has just been made writable, and
  // eWasOpenForWrite, when it already was.
  if (upgraded != Oxad::eOk && upgraded != Oxad::eWasOpenForWrite) return upgraded;
  const Oxad::ErrorStatus es = erase(true);
  // Only an upgrade made here is undone. With a label open for read, upgradeOpen gives eOk and the
  // label is downgraded again; with one already open for write, the open mode stays. The status
  // returned is that of the erase in both cases.
  if (upgraded == Oxad::eOk) downgradeOpen();
  return es;
}

PnSectionLabelCreation PnDbPartSectionLabel::creation(bool closeAfter, const OxDbObjectId& styleId,
                                                      const OxDbObjectId& sectionId,
                                                      const std::vector<OxDbObjectId>& sectionPath,
                                                      const OxDbObjectId& partId,
                                                      const std::vector<OxDbObjectId>& partPath, std::int32_t cutIndex,
                                                      const OxDbObjectId& viewId,
                                                      const std::vector<OxDbObjectId>& viewPath, double position,
                                                      const OxGeVector3d& direction, OxDbDatabase* db,
                                                      int dimensionOption, double dimensionValue,
                                                      bool applyDefaultLayer) {
  PnSectionLabelCreation args;
  args.closeAfter = closeAfter;
  args.styleId = styleId;
  args.sectionId = sectionId;
  args.sectionPath = sectionPath;
  args.partId = partId;
  args.partPath = partPath;
  // The signed index is converted modulo 2^32, so 3 stays 3 while -1 would become 4294967295.
  args.cutIndex = static_cast<std::uint32_t>(cutIndex);
  args.viewId = viewId;
  args.viewPath = viewPath;
  args.position = position;
  // The record keeps a pointer to the caller's vector, while its ids and paths are copies. The
  // vector must therefore outlive the record.
  args.direction = &direction;
  args.database = db;
  args.dimensionOption = dimensionOption;
  args.dimensionValue = dimensionValue;
  args.applyDefaultLayer = applyDefaultLayer;
  return args;
}

PnDbPartSectionLabel* PnDbPartSectionLabel::createSectionLabel(PnDbPartSectionLabel* made,
                                                               const PnSectionLabelCreation& args,
                                                               std::uint32_t styleAttributeId,
                                                               const OxRxClass* layerClass) {
  // Ownership is taken at once, so each early return below deletes the label. The caller must not
  // use or delete made after the call.
  std::unique_ptr<PnDbPartSectionLabel> label(made);
  if (label == nullptr || args.styleId.isNull() || args.sectionId.isNull() || args.partId.isNull() ||
      args.viewId.isNull())
    return nullptr;
  auto* imp = dynamic_cast<PnImpPartSectionLabel*>(label->implementation());
  if (imp == nullptr) return nullptr;
  // A null drawing is resolved once here, so that both references, the setters and the request
  // work with the same database.
  OxDbDatabase* db = PnLabelCreation::targetDatabase(args.database);
  const PnvObjectReference part(args.partId, args.partPath, db);
  const PnvObjectReference view(args.viewId, args.viewPath, db);
  // The network expects full paths that end in the object itself. A reference with path {A, B} and
  // id P gives {A, B, P}, and one with an empty path gives just {P}. The view path is built the
  // same way.
  PnvObjectPath partPath{part.path()};
  partPath.ids.push_back(part.id());
  PnvObjectPath viewPath{view.path()};
  viewPath.ids.push_back(view.id());
  PnFeatureAnchorDefinition anchor;
  {
    // The network is needed only to build the anchor, so the block ends its read open before the
    // label is filled and finished.
    const PnOpenedObject<PnDbSectionPipeNetwork> network(args.sectionId, OxDb::kForRead);
    if (!network) return nullptr;
    // A record filled without a direction looks along the X axis; one made by creation always
    // carries a direction.
    const OxGeVector3d direction = args.direction != nullptr ? *args.direction : OxGeVector3d::kXAxis;
    // This is the last step that can fail before finish, and it comes before the label is changed.
    // A failure therefore drops an unfilled label.
    if (network->getPartAnchorDefinition(args.position, direction, partPath, args.cutIndex, viewPath, anchor) !=
        Oxad::eOk)
      return nullptr;
  }
  // The references, the cut index and the dimension anchor values go in before the label
  // is added: the anchor carries the same references already.
  imp->setViewReferenceWithPath(view.id(), view.path(), db, false);
  imp->setPartReferenceWithPath(part.id(), part.path(), db, false);
  imp->setCutIndex(args.cutIndex);
  imp->setDimensionOption(args.dimensionOption);
  imp->setDimensionValue(args.dimensionValue);
  PnLabelCreationRequest request;
  request.closeAfter = args.closeAfter;
  request.styleId = args.styleId;
  request.styleAttributeId = styleAttributeId;
  request.firstSetting = true;
  request.secondSetting = true;
  request.anchor = &anchor;
  // The label's feature is the section pipe network, not the part. The part is known only through
  // the anchor and the part reference set above.
  request.featureId = args.sectionId;
  request.featurePath = args.sectionPath;
  request.database = db;
  // This keeps the drawing as the caller gave it, possibly null, next to the resolved one in
  // database.
  request.callerDatabase = args.database;
  request.applyDefaultLayer = args.applyDefaultLayer;
  request.layerClass = layerClass;
  // release() hands the label to finish, so this method no longer deletes it. The cast back relies
  // on finish answering the same label or null, and null passes through unchanged.
  return static_cast<PnDbPartSectionLabel*>(PnLabelCreation::finish(label.release(), request));
}
