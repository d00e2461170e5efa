// PnDbCrossingPipeProfileLabel.cpp — registration of PnDbCrossingPipeProfileLabel and what its managers need.
#include "labels/PnDbCrossingPipeProfileLabel.h"

#include "ev/EvOpenScope.h"
#include "frame/PnFrameCallbacks.h"
#include "labels/PnBaseProtocolsPnDbCrossingPipeProfileLabeling.h"
#include "labels/PnImpCrossingPipeProfileLabel.h"
#include "labels/PnLabelAnchoring.h"
#include "labels/PnLabelIds.h"
#include "labels/PnPlanLabelValues.h"
#include "labels/PnProfileLabelCollectors.h"
#include "ox/OxHostHeap.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

// Makes, queries and registers the profile labels placed where a pipe crosses a view. The object
// form of create works in two passes: it reads the crossings from the profile-view part and builds
// an anchor for each, then turns each anchor into a request that finishProfileLabel completes. The
// id form runs the object form and closes what it returns. The attribute methods deal with the
// crossing style id here and leave the rest to the shared profile label code.
PN_DEFINE_DB_CLASS(PnDbCrossingPipeProfileLabel, PnDbPipeProfileLabelBase, L"PN_PIPE_CROSSING_PROFILE_LABEL", PnProxy::kEntity, 25, 2459, 1209)
PN_DEFINE_LABEL_CLASS_PATTERN(PnDbCrossingPipeProfileLabel, PnDbPipeProfileLabelBase)

namespace {

// The frame's protocol-extension manager makes the class's extension object through this slot.
const bool g_managerSlotsFilled = [] {
  // The constant exists only so that its initializer runs during static initialization and fills
  // the slot without an explicit call.
  pnFrameCallbacks().newCrossingPipeProfileLabeling = &pnNewObject<PnBaseProtocolsPnDbCrossingPipeProfileLabeling>;
  return true;
}();

}  // namespace

PnImpObj* PnDbCrossingPipeProfileLabel::newImplementation() const { return new PnImpCrossingPipeProfileLabel; }

std::vector<PnDbCrossingPipeProfileLabel*> PnDbCrossingPipeProfileLabel::create(
    bool closeAfter, const OxDbObjectId& styleId, const OxDbObjectId& partId,
    const std::vector<OxDbObjectId>& featurePath, const OxDbObjectId& viewId,
    const std::vector<OxDbObjectId>& viewPath, double /*unused*/, OxDbDatabase* db, std::int32_t dimensionOption,
    double dimensionValue, bool applyDefaultLayer) {
  std::vector<PnDbCrossingPipeProfileLabel*> made;
  if (styleId.isNull() || partId.isNull() || viewId.isNull()) return made;
  OxDbDatabase* target = PnLabelCreation::targetDatabase(db);
  std::vector<PnFeatureAnchorDefinition> anchors;
  // Resolved once from the style, so all labels of one call share the same anchor code.
  const std::uint32_t code = PnLabelAnchoring::resolveLabelStyleAnchor(styleId);
  {
    // The block limits how long the part is held open: the anchors are copied out by value, and no
    // label is made until the scope has ended.
    const EvReadScope<PnDbGraphProfileNetworkPart> part(partId);
    if (!part.isOpen() || !part->isPipe()) return made;
    std::vector<OxGePoint3d> crossings;
    part->getCrossingPoints(viewId, crossings);
    // The index passed on is the place in the crossing list, not a count of successes. With three
    // crossings where index 1 yields no anchor, the labels made are anchored to 0 and 2.
    for (std::size_t index = 0; index < crossings.size(); ++index) {
      PnFeatureAnchorDefinition anchor;
      if (part->getCrossingPipeAnchorDefinition(code, static_cast<std::int32_t>(index), viewId, anchor) == Oxad::eOk)
        anchors.push_back(anchor);
    }
  }
  for (const PnFeatureAnchorDefinition& anchor : anchors) {
    // A null here ends the loop, and the labels already made are still returned.
    auto* label = OxHostHeap::make<PnDbCrossingPipeProfileLabel>();
    if (label == nullptr) break;
    PnLabelCreationRequest request;
    request.closeAfter = closeAfter;
    request.styleId = styleId;
    request.styleAttributeId = PnLabelId::kCrossingPipeProfileLabelStyle;
    // The request only points at the anchor, so the vector must not change while this loop runs.
    request.anchor = &anchor;
    request.hasAnchorCode = true;
    request.anchorCode = code;
    request.featureId = partId;
    request.featurePath = featurePath;
    request.database = target;
    // Unlike the other profile creators, the default layer is looked up in the drawing the
    // label goes to.
    request.callerDatabase = target;
    request.applyDefaultLayer = applyDefaultLayer;
    request.layerClass = PnDbPipe::desc();
    // A null result leaves this crossing out and the loop goes on, so the result can be shorter
    // than the anchor list.
    if (auto* added = static_cast<PnDbCrossingPipeProfileLabel*>(
            finishProfileLabel(label, request, viewId, viewPath, dimensionOption, dimensionValue)))
      made.push_back(added);
  }
  return made;
}

std::vector<OxDbObjectId> PnDbCrossingPipeProfileLabel::create(
    const OxDbObjectId& styleId, const OxDbObjectId& partId, const std::vector<OxDbObjectId>& featurePath,
    const OxDbObjectId& viewId, const std::vector<OxDbObjectId>& viewPath, double unused, OxDbDatabase* db,
    std::int32_t dimensionOption, double dimensionValue, bool applyDefaultLayer) {
  std::vector<OxDbObjectId> ids;
  // Passes false for closeAfter because closeForId needs each label still open to close it and
  // give its id.
  for (PnDbCrossingPipeProfileLabel* label : create(false, styleId, partId, featurePath, viewId, viewPath, unused, db,
                                                    dimensionOption, dimensionValue, applyDefaultLayer))
    ids.push_back(PnLabelCreation::closeForId(label));
  return ids;
}

bool PnDbCrossingPipeProfileLabel::getLabelsOfPart(std::set<OxDbObjectId>& ids, const OxDbObjectId& partId,
                                                   const OxDbObjectId& viewId, OxDbDatabase* db, bool keep) {
  return PnProfileLabelCollectors<PnDbCrossingPipeProfileLabel>::collect(ids, partId, viewId, db, keep);
}

int PnDbCrossingPipeProfileLabel::getAttribute(PnAttribute& attribute, void* context) const {
  // Other ids go to the base before the read check below, which guards only the style answer.
  if (attribute.id() != PnLabelId::kCrossingPipeProfileLabelStyle)
    return PnDbPipeProfileLabelBase::getAttribute(attribute, context);
  if (assertReadEnabled() != Oxad::eOk) return 0;
  PnPlanLabelValues::storeId(attribute, getStyleId());
  return 1;
}

int PnDbCrossingPipeProfileLabel::setAttribute(const PnAttribute& attribute, void* context) {
  return setProfileLabelStyleAttribute(attribute, context, PnLabelId::kCrossingPipeProfileLabelStyle);
}

void PnDbCrossingPipeProfileLabel::listAttributeIds(std::vector<std::uint32_t>& ids) const {
  if (assertReadEnabled() != Oxad::eOk) return;
  // Appends, so ids already in the caller's vector stay in front, and the base adds its own after
  // these three.
  ids.insert(ids.end(), {PnLabelId::kLabelledPart, kViewAttribute, PnLabelId::kCrossingPipeProfileLabelStyle});
  PnDbPipeProfileLabelBase::listAttributeIds(ids);
}
