// PnLandSectionServices.cpp — section coordinates, transform, extents and hidden objects of the view being drawn.
#include "land/PnLandSectionServices.h"

#include <algorithm>

#include "ev/EvStreamOxad.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeTol.h"

namespace {

// The unit plan direction of the current segment; false for one without length.
bool segmentDirection(const EvSectionDrawState& state, OxGeVector3d& direction) {
  // The z is dropped before measuring, so only the plan length counts: ends (0, 0, 5) and (3, 4,
  // 9) give a length of 5 and the direction (0.6, 0.8, 0).
  OxGeVector3d along = state.segmentEnd - state.segmentStart;
  along.z = 0.0;
  // Must come before normal(): a segment no longer than the point tolerance has no usable
  // direction, and the callers turn this false into eInvalidInput.
  if (along.length() <= OxGeContext::gTol.equalPoint()) return false;
  direction = along.normal();
  return true;
}

}  // namespace

Oxad::ErrorStatus PnLandSectionServices::getSectionLine(const EvStreamOxad& stream, OxGeLine3d& line) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return Oxad::eNotApplicable;
  OxGeVector3d direction;
  if (!segmentDirection(*state, direction)) return Oxad::eInvalidInput;
  // Reached only once both checks have passed, so `line` keeps the caller's value on an error.
  line = OxGeLine3d(state->segmentStart, direction);
  return Oxad::eOk;
}

bool PnLandSectionServices::getCurrentSegment(const EvStreamOxad& stream, OxGePoint3d& start, OxGePoint3d& end) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return false;
  start = state->segmentStart;
  end = state->segmentEnd;
  return true;
}

Oxad::ErrorStatus PnLandSectionServices::getSectionTransform(const EvStreamOxad& stream, OxGeMatrix3d& xform) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return Oxad::eNotApplicable;
  // The matrix only moves. The exaggeration is not in it because getSectionPoint and
  // getSectionElevation have already applied it to y; scaling here as well would apply it twice.
  xform = OxGeMatrix3d::translation(state->location - OxGePoint3d::kOrigin);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnLandSectionServices::getSectionPoint(const EvStreamOxad& stream, const OxGePoint3d& point,
                                                         double elevation, OxGePoint2d& section) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return Oxad::eNotApplicable;
  OxGeVector3d direction;
  if (!segmentDirection(*state, direction)) return Oxad::eInvalidInput;
  OxGeVector3d from = point - state->segmentStart;
  from.z = 0.0;
  // The foot is not clamped to the segment, so a point before its start gets a smaller offset than
  // offsetAtSegmentStart. With a segment from (0, 0) towards +x, a start offset of 20 and a lowest
  // offset of -10, the point (4, 3) has offset 24 and section x 34.
  const double offset = state->offsetAtSegmentStart + from.dotProduct(direction);
  section = OxGePoint2d(offset - state->offsetLow, (elevation - state->elevationLow) * state->verticalExaggeration);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnLandSectionServices::getSectionElevation(const EvStreamOxad& stream, double elevation,
                                                             double& y) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return Oxad::eNotApplicable;
  // Has to stay the same formula as the y of getSectionPoint, or marks placed by elevation alone
  // would not line up with points. It needs no direction, so it also answers for a segment without
  // length.
  y = (elevation - state->elevationLow) * state->verticalExaggeration;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnLandSectionServices::getSectionExtents(const EvStreamOxad& stream, double& minX, double& minY,
                                                           double& maxX, double& maxY) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return Oxad::eNotApplicable;
  minX = 0.0;
  minY = 0.0;
  // The lower corner is zero because section coordinates are already measured from offsetLow and
  // elevationLow. Offsets -10 to 10 and elevations 0 to 10 at an exaggeration of 2 give a frame 20
  // wide and 20 high.
  maxX = state->offsetHigh - state->offsetLow;
  maxY = (state->elevationHigh - state->elevationLow) * state->verticalExaggeration;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnLandSectionServices::toSectionDrawingPoint(const EvStreamOxad& stream, OxGePoint3d& point,
                                                               const OxDbDatabase*) {
  OxGePoint2d section;
  if (const Oxad::ErrorStatus es = getSectionPoint(stream, point, point.z, section); es != Oxad::eOk) return es;
  // The state cannot be null here, since getSectionPoint answers eOk only when the stream has one.
  const OxGePoint3d location = stream.sectionState()->location;
  point = OxGePoint3d(location.x + section.x, location.y + section.y, 0.0);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnLandSectionServices::getSectionData(const EvStreamOxad& stream, PnLandSectionData& data) {
  const EvSectionDrawState* state = stream.sectionState();
  if (state == nullptr) return Oxad::eNotApplicable;
  data.viewId = state->viewId;
  // The same move as getSectionTransform gives, so markers and other drawings land in the same
  // place.
  data.toDrawing = OxGeMatrix3d::translation(state->location - OxGePoint3d::kOrigin);
  data.verticalExaggeration = state->verticalExaggeration;
  return Oxad::eOk;
}

bool PnLandSectionServices::viewHidesObject(const EvStreamOxad& stream, const OxDbObjectId& id) {
  const EvSectionDrawState* state = stream.sectionState();
  // A null id is never reported as hidden, even while a view is drawn.
  if (state == nullptr || id.isNull()) return false;
  return std::find(state->hiddenIds.begin(), state->hiddenIds.end(), id) != state->hiddenIds.end();
}
