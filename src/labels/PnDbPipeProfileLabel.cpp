// PnDbPipeProfileLabel.cpp — registration of PnDbPipeProfileLabel, its creators and collector.
#include "labels/PnDbPipeProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbPipeProfileLabeling.h"
#include "labels/PnImpPipeProfileLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnProfileLabelCollectors.h"
#include "ox/OxHostHeap.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

// Turns a style, a profile-view part and a view into a pipe label, and answers for the attribute
// this class adds, its style. Creation follows a fixed order: the style gives the anchor code, the
// open part builds the anchor from it, the label is allocated, and a filled request goes to
// finishProfileLabel. The id form of create wraps the object form. Reads of other attributes fall
// through to PnDbPipeProfileLabelBase, and collecting is left to a template shared with other
// profile labels.
PN_DEFINE_DB_CLASS(PnDbPipeProfileLabel, PnDbPipeProfileLabelBase, L"PN_PIPE_PROFILE_LABEL", PnProxy::kEntity, 25, 2159, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbPipeProfileLabel, PnDbPipeProfileLabelBase)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // The constant exists for its initializer: filling the slot is a side effect of static
  // initialization, so no registration call is needed.
  pnFrameCallbacks().newPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbPipeProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbPipeProfileLabel::newImplementation() const { return new PnImpPipeProfileLabel; }

PnDbPipeProfileLabel* PnDbPipeProfileLabel::create(bool closeAfter, const OxDbObjectId& styleId,
                                                   const OxDbObjectId& partId,
                                                   const std::vector<OxDbObjectId>& featurePath,
                                                   const OxDbObjectId& viewId,
                                                   const std::vector<OxDbObjectId>& viewPath, double& position,
                                                   OxDbDatabase* db, std::int32_t dimensionOption,
                                                   double dimensionValue, bool applyDefaultLayer) {
  // Checked before anything is opened or allocated, so a null id leaves nothing to undo.
  if (styleId.isNull() || partId.isNull() || viewId.isNull()) return nullptr;
  // Needed twice: the part builds the anchor for this code, and the request records the same code
  // beside that anchor.
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  PnFeatureAnchorDefinition anchor;
  {
    // The inner block ends read access to the part before the label is allocated and finished;
    // only the anchor, a local copy, outlives it.
    const EvReadScope<PnDbGraphProfileNetworkPart> part(partId);
    if (!part.isOpen() || !part->isPipe()) return nullptr;
    // The position is the caller's own variable, passed on by non-const reference, so a change
    // made here reaches the caller.
    if (part->getPipeAnchorDefinition(code, position, viewId, anchor) != Oxad::eOk) return nullptr;
  }
  auto* label = OxHostHeap::make<PnDbPipeProfileLabel>();
  if (label == nullptr) return nullptr;
  PnLabelCreationRequest request;
  request.closeAfter = closeAfter;
  request.styleId = styleId;
  request.styleAttributeId = PnLabelId::kPipeLabelStyle;
  // The request holds a pointer to the local anchor, so it must be used before this function
  // returns.
  request.anchor = &anchor;
  request.hasAnchorCode = true;
  request.anchorCode = code;
  // The feature is the profile-view part, not the pipe it draws, while the layer class further
  // down is that of the pipe.
  request.featureId = partId;
  request.featurePath = featurePath;
  request.database = PnLabelCreation::targetDatabase(db);
  // The caller's pointer is kept unresolved beside the resolved target, so a null argument can
  // still be told from an explicit database.
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbPipe::desc();
  return static_cast<PnDbPipeProfileLabel*>(
      finishProfileLabel(label, request, viewId, viewPath, dimensionOption, dimensionValue));
}

OxDbObjectId PnDbPipeProfileLabel::create(const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                          const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
                                          const std::vector<OxDbObjectId>& viewPath, double& position,
                                          OxDbDatabase* db, std::int32_t dimensionOption, double dimensionValue,
                                          bool applyDefaultLayer) {
  // Passes false for closeAfter, because closeForId needs the label still open to take its id and
  // close it.
  return PnLabelCreation::closeForId(create(false, styleId, partId, featurePath, viewId, viewPath, position, db,
                                            dimensionOption, dimensionValue, applyDefaultLayer));
}

bool PnDbPipeProfileLabel::collectPipeProfileLabels(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId,
                                                    const OxDbObjectId& viewId, OxDbDatabase* db, bool append) {
  return PnProfileLabelCollectors<PnDbPipeProfileLabel>::collect(ids, partId, viewId, db, append);
}

int PnDbPipeProfileLabel::getAttribute(PnAttribute& attribute, void* context) const {
  // Handled before the access check, since the base checks read access itself.
  if (attribute.id() != PnLabelId::kPipeLabelStyle) return PnDbPipeProfileLabelBase::getAttribute(attribute, context);
  if (assertReadEnabled() != Oxad::eOk) return 0;
  PnPlanLabelValues::storeId(attribute, getStyleId());
  return 1;
}

int PnDbPipeProfileLabel::setAttribute(const PnAttribute& attribute, void* context) {
  return setProfileLabelStyleAttribute(attribute, context, PnLabelId::kPipeLabelStyle);
}

void PnDbPipeProfileLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  // These go in ahead of the base's ids, and whatever the vector already holds stays in front.
  ids.insert(ids.end(), {PnLabelId::kLabelledPart, kViewAttribute, PnLabelId::kPipeLabelStyle});
  PnDbPipeProfileLabelBase::listAttributeIds(ids);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbPipeProfileLabel::getAttributeTypeInfo(std::uint32_t id) const {
  // The inherited description is made first and passed in, so describe can adjust it for the style
  // and part name ids.
  return PnPlanLabelValues::describe(PnDbPartProfileLabel::getAttributeTypeInfo(id), id, PnLabelId::kPipeLabelStyle,
                                     PnLabelId::kPipeLabelPartName, {}, false, OxDbObjectId::kNull, database());
}
