// PnDbStructureProfileLabel.cpp — registration of PnDbStructureProfileLabel, its creators and collector.
#include "labels/PnDbStructureProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbStructureProfileLabeling.h"
#include "labels/PnImpStructureProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
#include "pnv/PnAttribute.h"
#include "labels/PnProfileLabelCollectors.h"
#include "ox/OxHostHeap.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "structure/PnDbStructure.h"

// Creates profile labels for structures and answers their station, offset, side and style.
// Creation checks that the feature is a structure's view part, builds an anchor in the given view,
// and leaves the view and dimension settings to the finishing step of the base profile label. The
// label's feature is the view part, while station and offset are measured on the network structure
// behind it. Requests with no answer here mostly go on to the base profile label, except where no
// measuring alignment can be settled.
PN_DEFINE_DB_CLASS(PnDbStructureProfileLabel, PnDbPartProfileLabel, L"PN_STRUCTURE_PROFILE_LABEL", PnProxy::kEntity, 25, 2169, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbStructureProfileLabel, PnDbPartProfileLabel)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // Set while the constant is initialised, before ordinary code asks the frame for the extension
  // object.
  pnFrameCallbacks().newStructureProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbStructureProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbStructureProfileLabel::newImplementation() const { return new PnImpStructureProfileLabel; }

PnDbStructureProfileLabel* PnDbStructureProfileLabel::create(
    bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
    const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
    const std::vector<OxDbObjectId>& viewPath, double position, const OxGeVector3d& direction, OxDbDatabase* db,
    std::int32_t dimensionOption, double dimensionValue, bool applyDefaultLayer) {
  // The view is required as well as the style and part, because the anchor below is built for that
  // view.
  if (styleId.isNull() || partId.isNull() || viewId.isNull()) return nullptr;
  PnFeatureAnchorDefinition anchor;
  {
    // The scope covers only the anchor building, so the view part is no longer held open when the
    // label is made and finished. A pipe's view part is turned away here, before anything is
    // allocated.
    const EvReadScope<PnDbGraphProfileNetworkPart> part(partId);
    if (!part.isOpen() || !part->isStructure()) return nullptr;
    // The anchor builder may alter the vector it is given, so the caller's direction is copied
    // first.
    OxGeVector3d along = direction;
    if (part->getStructureAnchorDefinition(position, along, viewId, anchor) != Oxad::eOk) return nullptr;
  }
  auto* label = OxHostHeap::make<PnDbStructureProfileLabel>();
  if (label == nullptr) return nullptr;
  PnLabelCreationRequest request;
  request.closeAfter = closeAfter;
  request.styleId = styleId;
  request.styleAttributeId = PnLabelId::kStructureLabelStyle;
  request.firstSetting = true;
  // Stored by address; the anchor must outlive the call that finishes the label, and as a local of
  // this function it does.
  request.anchor = &anchor;
  request.featureId = partId;
  request.featurePath = featurePath;
  request.database = PnLabelCreation::targetDatabase(db);
  request.callerDatabase = db;
  request.applyDefaultLayer = applyDefaultLayer;
  request.layerClass = PnDbStructure::desc();
  // The view, its path and the dimension values travel as arguments beside the request. The cast
  // relies on the finishing step returning the label passed in.
  return static_cast<PnDbStructureProfileLabel*>(
      finishProfileLabel(label, request, viewId, viewPath, dimensionOption, dimensionValue));
}

OxDbObjectId PnDbStructureProfileLabel::create(const OxDbObjectId& styleId, const OxDbObjectId& partId,
                                               const std::vector<OxDbObjectId>& featurePath,
                                               const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath,
                                               double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                               std::int32_t dimensionOption, double dimensionValue,
                                               bool applyDefaultLayer) {
  // Passing false keeps the label open for closeForId, which closes it and yields the id.
  return PnLabelCreation::closeForId(create(false, styleId, partId, featurePath, viewId, viewPath, position, direction,
                                            db, dimensionOption, dimensionValue, applyDefaultLayer));
}

bool PnDbStructureProfileLabel::collectStructureProfileLabels(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId,
                                                              const OxDbObjectId& viewId, OxDbDatabase* db,
                                                              bool append) {
  return PnProfileLabelCollectors<PnDbStructureProfileLabel>::collect(ids, partId, viewId, db, append);
}

// A result of 0 means not answered. Station, offset and side fall back to the base profile label
// when the structure itself gives no answer.
int PnDbStructureProfileLabel::getAttribute(PnAttribute& attribute, void* context) const {
  const auto* imp = impForRead<PnImpStructureProfileLabel>();
  if (imp == nullptr) return 0;
  switch (attribute.id()) {
    case PnLabelId::kStructureLabelStyle:
      PnPlanLabelValues::storeId(attribute, imp->styleId());
      return 1;
    case PnLabelId::kStructureStation:
    case PnLabelId::kStructureStationOffset: {
      OxDbObjectId alignmentId;
      // Failing to settle an alignment returns 0 directly; the base is not asked, so it cannot
      // supply a station measured some other way.
      if (!measuringAlignment(*imp, alignmentId)) return 0;
      double station = 0.0;
      double offset = 0.0;
      bool answered = false;
      // The network structure is opened here rather than the label's feature, which is only the
      // view part. If it does not open, answered stays false and the base gets the request.
      if (const EvReadScope<PnDbStructure> structure(labelledNetworkPart()); structure.isOpen())
        answered = structure->getStationOffset(station, offset, alignmentId);
      if (!answered) return PnDbPartProfileLabel::getAttribute(attribute, context);
      // Only a real attribute receives the number; another kind is reported as answered with its
      // value untouched.
      if (attribute.kind() == PnAttribute::eReal)
        attribute.setRealValue(attribute.id() == PnLabelId::kStructureStation ? station : offset);
      return 1;
    }
    case PnLabelId::kStructureStationOffsetSide: {
      PnAttribute offset(PnLabelId::kStructureStationOffset);
      // The offset case writes only into a real attribute, so the temporary is given a real value
      // before it is passed in.
      offset.setRealValue(0.0);
      // Calls this method again with the offset's id, which ends in the case above. When that
      // gives 0, for want of an alignment or an answer, the base is asked for the side instead.
      if (!getAttribute(offset, context)) return PnDbPartProfileLabel::getAttribute(attribute, context);
      PnPlanLabelValues::storeSide(attribute, PnPlanLabelValues::realOf(offset), database());
      return 1;
    }
    default:
      return PnDbPartProfileLabel::getAttribute(attribute, context);
  }
}

int PnDbStructureProfileLabel::setAttribute(const PnAttribute& attribute, void* context) {
  // The shared setter is told which id means this label's style, and the remaining handling is
  // left to it.
  return setProfileLabelStyleAttribute(attribute, context, PnLabelId::kStructureLabelStyle);
}

void PnDbStructureProfileLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  const auto* imp = impForRead<PnImpStructureProfileLabel>();
  if (imp == nullptr) return;
  // Nine ids are appended after what the caller already holds, without clearing or checking for
  // repeats. The base's own listing is not called, so an id to be listed for this class has to be
  // added here.
  ids.insert(ids.end(), {PnLabelId::kLabelledPart, kViewAttribute, PnLabelId::kStructureLabelStyle,
                         PnLabelId::kDragged, PnLabelId::kFirstLabelOption, PnLabelId::kSecondLabelOption,
                         PnLabelId::kReferenceAlignmentXref, kDimensionAnchorOption, kDimensionAnchorValue});
  // The dimension value is listed only while its option is on, which makes ten ids instead of
  // nine.
  if (imp->option(PnImpFeatureLabel::kShowsDimensionValue)) ids.push_back(PnLabelId::kDimensionValue);
}

std::unique_ptr<PnAttributeTypeInfo> PnDbStructureProfileLabel::getAttributeTypeInfo(std::uint32_t id) const {
  const auto* imp = impForRead<PnImpStructureProfileLabel>();
  if (imp == nullptr) return nullptr;
  // Starts false and only the station lookup can change it, so other ids are described with false
  // and a null alignment.
  bool known = false;
  OxDbObjectId alignment;
  // The lookup starts from the view part, since that is what the label's feature id names, and so
  // it is given the view part class rather than the structure class.
  if (id == PnLabelId::kStructureStation)
    alignment = PnPlanLabelValues::stationAlignment<PnDbGraphProfileNetworkPart>(*imp, imp->featureId(), known);
  return PnPlanLabelValues::describe(PnDbPartProfileLabel::getAttributeTypeInfo(id), id,
                                     PnLabelId::kStructureLabelStyle, PnLabelId::kStructureLabelPartName,
                                     {PnLabelId::kStructureStation}, known, alignment, database());
}
