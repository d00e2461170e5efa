// PnImpPipeProfileLabelPlacement.cpp — where pipe and crossing pipe profile labels stand in their view.
#include "labels/PnImpPipeProfileLabelBase.h"

#include "ev/EvOpenScope.h"
#include "labels/PnLabelIds.h"
#include "land/PnLandLabelPlacement.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnvAnchorPosition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace {

// Works out where a pipe profile label stands, by asking the profile-view part named by the
// label's feature or by evaluating the component's anchor. Points from the part go through the
// label's block transform before any user movement is added, and an identity transform is skipped.
// The dimension path first evaluates the plain anchor, then lets the land module complete a copy
// of it, so callers get both positions. The frame path falls back to the label base's default
// frame when the part cannot answer.
bool isIdentity(const OxGeMatrix3d& matrix) { return matrix.isEqualTo(OxGeMatrix3d::kIdentity); }

void transformPosition(const OxGeMatrix3d& matrix, PnvAnchorPosition& position) {
  position.point = matrix * position.point;
  position.direction = matrix * position.direction;
  position.flowStart = matrix * position.flowStart;
  position.flowEnd = matrix * position.flowEnd;
}

}  // namespace

std::unique_ptr<PnvSpanPlacement> PnImpPipeProfileLabelBase::buildSpanCurves(std::uintptr_t context) const {
  const EvReadScope<PnDbGraphProfileNetworkPart> part(featureId());
  if (!part.isOpen() || !part->isPipe()) return nullptr;
  OxGePoint3d ends[2];
  // Parameter 0 is the start of the pipe and 1 its end; a failure at either one gives up the whole
  // span.
  const double parameters[2] = {0.0, 1.0};
  for (int k = 0; k < 2; ++k) {
    OxGeVector3d direction;
    OxGeVector3d offset;
    if (part->getPointOnPipeInView(viewReference().id(), parameters[k], PnLabelId::kDefaultAnchorCode, ends[k],
                                   direction, offset) != Oxad::eOk)
      return nullptr;
  }
  if (!isIdentity(blockTransform()))
    for (OxGePoint3d& end : ends) end = blockTransform() * end;
  std::unique_ptr<PnvSpanPlacement> span = PnvSpanPlacement::make(context, ends[0], ends[1]);
  if (span) span->setFlags(0);
  return span;
}

bool PnImpPipeProfileLabelBase::getAnchorPoint(int index, const std::uint32_t& code,
                                               PnFeatureAnchorDefinition& definition, PnvAnchorPosition& info,
                                               PnvAnchorPosition& result, int, bool) const {
  // Cleared first, so a caller that gets false for a missing component or another code does not
  // see an older position as valid. The definition is filled before the code is checked, so it can
  // be set even when the answer is false.
  info.valid = false;
  const PnFeatureLabelComponent* entry = component(index);
  if (entry == nullptr || !entry->hasAnchor) return false;
  definition = entry->anchor;
  if (code != kDimensionAnchorCode) return false;
  if (evaluateDefinition(definition, info) != Oxad::eOk || !info.valid) return false;
  result = info;
  // Option 3 of the label's own is completed by the style's default.
  int option = hasOwnDimensionOption() ? dimensionOption() : 1;
  // With no option of its own the label uses 1; an own option of 2 stays 2, while an own 3 is
  // replaced by the effective option.
  if (option == kStyleDimensionOption) option = effectiveDimensionOption();
  if (PnLandLabelPlacement::completeDimensionAnchor(option, dimensionValue(), viewReference().id(), drawingScale(),
                                                    result, blockTransform()) != Oxad::eOk)
    return false;
  // Completion moves only the point, so the flow points follow by the same shift: a point going
  // from (4,2) to (4,5) moves both by (0,3).
  if ((result.flags & PnvAnchorPosition::kFlowPointsSet) != 0) {
    const OxGeVector3d moved = result.point - info.point;
    result.flowStart += moved;
    result.flowEnd += moved;
  }
  return true;
}

bool PnImpPipeProfileLabelBase::getDimensionPlacement(int index, PnvAnchorPosition& anchor,
                                                      PnvAnchorPosition& placement, bool flag) const {
  PnFeatureAnchorDefinition definition;
  return getDimensionAnchorPoint(index, definition, anchor, placement, 0, flag);
}

Oxad::ErrorStatus PnImpPipeProfileLabelBase::getAnchorFrame(std::uint32_t& code, const PnLandAnchorRequest& request,
                                                            PnvAnchorPosition& info) const {
  // Tested before info is touched, because a refused request must leave the caller's position as
  // it was.
  if (!request.active || request.kind != PnLandAnchorRequest::kPlaceComponent ||
      (request.subKind != 1 && request.subKind != 10))
    return Oxad::eInvalidInput;
  info.valid = false;
  const int index = static_cast<int>(request.anchor);
  const PnFeatureLabelComponent* entry = component(index);
  int pointIndex = 0;
  // The point index is not used further; the call only tells whether the code is a pipe anchor.
  if (!PnDbPipe::getAnchorKind(code, pointIndex) || entry == nullptr || !entry->hasAnchor)
    return defaultAnchorFrame(index, info);
  const EvReadScope<PnDbGraphProfileNetworkPart> part(featureId());
  if (!part.isOpen()) return defaultAnchorFrame(index, info);
  // The profile-view part evaluates in its own view: profile views are seen along +z,
  // whatever direction the request names.
  PnDbGraphProfileNetworkPart::AnchorPosition found;
  part->getPipeAnchorPosition(code, entry->anchor, found);
  PnvAnchorPosition evaluated;
  // The part's validity is passed on, so eOk can come with a position that is not valid; callers
  // must check the flag.
  evaluated.valid = found.valid;
  evaluated.point = found.point;
  evaluated.direction = found.direction;
  if ((found.flags & PnDbGraphProfileNetworkPart::AnchorPosition::kExtraPointsSet) != 0) {
    evaluated.flags = PnvAnchorPosition::kFlowPointsSet;
    evaluated.flowStart = found.firstExtra;
    evaluated.flowEnd = found.secondExtra;
  }
  if (!isIdentity(blockTransform())) transformPosition(blockTransform(), evaluated);
  info = evaluated;
  // A dragged component moves by the distance from its own anchor to the dragged location. With
  // the requested point at (10,5), its own anchor at (8,5) and the drag at (8,9), the result is
  // (10,9). If its own anchor does not evaluate, the point stays at the requested anchor.
  if (entry->dragged) {
    PnvAnchorPosition own;
    if (evaluateDefinition(entry->anchor, own) == Oxad::eOk && own.valid)
      info.point += entry->draggedLocation - own.point;
  } else {
    // The stored offset applies only to a component that was not dragged; the two are never added
    // together.
    info.point += entry->offset;
  }
  return Oxad::eOk;
}
