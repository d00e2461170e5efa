// PnDbPipeResizeAttributes.cpp — the pipe's crown, invert, flow end and hold-on-resize attributes.
#include "parts/PnPartDataIds.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"

namespace {

// Which end an elevation attribute names and the side of the centre it lies on.
struct ElevationAttribute {
  bool start;
  double side;  // +1 crown, -1 invert
};

// Serves getAttribute and setAttribute as the test for an elevation id: for any other id it
// returns false and leaves what untouched, and the caller moves on to its next case.
bool elevationAttribute(std::uint32_t id, ElevationAttribute& what) {
  switch (id) {
    case PnPipeAttributeId::kStartCrownElevation: what = {true, 1.0}; return true;
    case PnPipeAttributeId::kStartInvertElevation: what = {true, -1.0}; return true;
    case PnPipeAttributeId::kEndCrownElevation: what = {false, 1.0}; return true;
    case PnPipeAttributeId::kEndInvertElevation: what = {false, -1.0}; return true;
    default: return false;
  }
}

}  // namespace

int PnDbPipe::getAttribute(PnAttribute& attribute, void* context) const {
  ElevationAttribute what{};
  if (elevationAttribute(attribute.id(), what)) {
    OxGePoint3d point;
    if ((what.start ? getStartPoint(point) : getEndPoint(point)) != Oxad::eOk) return 0;
    // The stored end point lies on the centreline, so the wall is half the inner height away. With
    // z at 100 and a half height of 0.5, the crown reads 100.5 and the invert 99.5.
    attribute.setRealValue(point.z + what.side * getHalfInnerHeight());
    return 1;
  }
  if (attribute.id() == PnPipeAttributeId::kPipeHoldOnResize) {
    if (assertReadEnabled() != Oxad::eOk) return 0;
    attribute.setIntValue(static_cast<std::int32_t>(getHoldOnResize()));
    return 1;
  }
  if (attribute.id() == PnPipeAttributeId::kFlowStartPoint || attribute.id() == PnPipeAttributeId::kFlowEndPoint) {
    // The flow runs from the end to the start only when the pipe says so.
    const bool fromEnd = getFlowDirection() == kFlowEndToStart;
    // The comparison swaps the two ends when the flow runs backwards. Asked for the flow start
    // with fromEnd true, true != true gives false and the end point is returned; asked for the
    // flow end, false != true gives the start point.
    const bool wantsStart = (attribute.id() == PnPipeAttributeId::kFlowStartPoint) != fromEnd;
    OxGePoint3d point;
    if ((wantsStart ? getStartPoint(point) : getEndPoint(point)) != Oxad::eOk) return 0;
    attribute.setPointValue(point);
    return 1;
  }
  // The template is answered here for text kinds only; with another kind the same id goes on to
  // the network part.
  if (attribute.id() == PnPipeAttributeId::kPipeNameTemplate && PnAttribute::isTextKind(attribute.kind())) {
    std::wstring text;
    if (assertReadEnabled() != Oxad::eOk || !getNameTemplate(text)) return 0;
    attribute.setText(text);
    return 1;
  }
  return PnDbNetworkPart::getAttribute(attribute, context);
}

int PnDbPipe::setAttribute(const PnAttribute& attribute, void* context) {
  ElevationAttribute what{};
  if (elevationAttribute(attribute.id(), what)) {
    if (assertWriteEnabled() != Oxad::eOk) return 0;
    OxGePoint3d point;
    if ((what.start ? getStartPoint(point) : getEndPoint(point)) != Oxad::eOk) return 0;
    // Undoes the offset added in getAttribute: an invert of 99.5 with a half height of 0.5 puts
    // the centre at 100. The point was read first so that x and y stay as they are. The height is
    // not changed here, so setting the crown moves the invert of that end with it.
    point.z = attribute.realValue() - what.side * getHalfInnerHeight();
    return (what.start ? setStartPoint(point) : setEndPoint(point)) == Oxad::eOk ? 1 : 0;
  }
  if (attribute.id() == PnPipeAttributeId::kPipeHoldOnResize) {
    if (assertWriteEnabled() != Oxad::eOk) return 0;
    setHoldOnResize(static_cast<std::uint32_t>(attribute.intValue()));
    return 1;
  }
  // Flow points and the name template have no case of their own here, so writing them is left to
  // the network part.
  return PnDbNetworkPart::setAttribute(attribute, context);
}
