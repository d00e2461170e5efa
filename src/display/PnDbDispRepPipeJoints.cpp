// PnDbDispRepPipeJoints.cpp — the wall clean-up where pipes meet at null structures: outlines, cuts, corners and end-line gaps.
#include "display/PnDbDispRepPipe.h"

#include <cmath>
#include <numbers>

#include "display/PnDispRepTDataPipe.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "structure/PnDbStructure.h"

namespace {

using Piece = EvPlanRing::Piece;

// Works out where the walls of a pipe stop when it shares a null structure with other pipes. The
// clean-up intersects the pipe's outline with each neighbour's, feeds the crossings through the
// wall-end and corner choices, and leaves the result in a PnPipeJointEnd, whose end point the
// caller must have set beforehand. The end-line opening walks the same connected parts but looks
// only at narrower pipes. The last two methods serve drawing: one selects a boundary point from
// results like these, the other closes the gap behind a bend with a line or an arc. Positive means
// left of the direction of travel throughout.
constexpr Oxad::ErrorStatus kNoCornerPoint = static_cast<Oxad::ErrorStatus>(291);

double tolerance() { return OxGeContext::gTol.equalPoint(); }
bool isCurved(const PnDbPipe& pipe) { return pipe.getEntityType() == PnPipeBaseHelper::kCurvedPipe; }

OxGePoint3d lifted(const OxGePoint2d& p, double z) { return {p.x, p.y, z}; }

// The points two plan pieces have in common, within both.
std::vector<OxGePoint2d> meet(const Piece& a, const Piece& b) {
  std::vector<OxGePoint2d> points;
  int count = 0;
  OxGePoint2d p1, p2;
  std::visit(
      [&](const auto& first, const auto& second) {
        using First = std::decay_t<decltype(first)>;
        using Second = std::decay_t<decltype(second)>;
        // Two segments have at most one crossing and use the overload that gives a single point.
        // Any pair with an arc can cross twice, so that overload also reports a count, and p2 is
        // taken only when the count is above one.
        if constexpr (std::is_same_v<First, OxGeLineSeg2d> && std::is_same_v<Second, OxGeLineSeg2d>) {
          if (first.intersectWith(second, p1)) points.push_back(p1);
        } else {
          if (first.intersectWith(second, count, p1, p2)) {
            points.push_back(p1);
            if (count > 1) points.push_back(p2);
          }
        }
      },
      a, b);
  return points;
}

// The unit plan direction of the pipe at its end (1 start, 2 end), along the pipe.
OxGeVector2d directionAt(const PnDbPipe& pipe, int end) {
  OxGePoint3d start, finish;
  pipe.getStartPoint(start);
  pipe.getEndPoint(finish);
  if (isCurved(pipe)) {
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    const OxGePoint2d at = (end == 1 ? start : finish).convert2d();
    // The radius at the end point is turned a quarter to get the tangent. With the point straight
    // right of the centre the radial is (1, 0), giving (0, 1) on a counter-clockwise arc and (0,
    // -1) on a clockwise one.
    const OxGeVector2d radial = (at - arc.center()).normal();
    // Counter-clockwise the path turns left of the radius.
    return arc.isClockWise() ? OxGeVector2d(radial.y, -radial.x) : OxGeVector2d(-radial.y, radial.x);
  }
  return (finish.convert2d() - start.convert2d()).normal();
}

OxGePoint3d endPointOf(const PnDbPipe& pipe, int end) {
  OxGePoint3d point;
  if (end == 1) pipe.getStartPoint(point);
  else pipe.getEndPoint(point);
  return point;
}

// The connection is tested before the id is compared, so an open end does not match a structure.
bool isConnectedAt(const PnDbPipe& pipe, int end, const OxDbObjectId& structureId) {
  return pipe.hasConnectionAt(end) && pipe.getConnectedPartAt(end) == structureId;
}

// The plan arc of a curved pipe with the radius changed by `delta`.
OxGeCircArc2d grown(const OxGeCircArc2d& arc, double delta) {
  OxGeCircArc2d copy = arc;
  copy.setRadius(arc.radius() + delta);
  return copy;
}

double pipeLength(const PnDbPipe& pipe) {
  // Starting from zero means that a length which is not filled in counts as a zero-length pipe,
  // and the joint loops skip those.
  double length = 0.0;
  pipe.get3dLength(length);
  return length;
}

// Two walls at ± half the size: for a curved pipe arcs about its centre (the first the
// positive wall), else segments along the plan perpendicular.
bool sideWalls(const PnDbPipe& pipe, double half, Piece& positive, Piece& negative) {
  OxGePoint3d start, end;
  if (pipe.getStartPoint(start) != Oxad::eOk || pipe.getEndPoint(end) != Oxad::eOk) return false;
  if (isCurved(pipe)) {
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    const OxGeCircArc2d plus = grown(arc, half), minus = grown(arc, -half);
    // On a clockwise arc the centre lies to the right of travel, so the left wall is the one with
    // the larger radius; counter-clockwise it is the smaller. This keeps positive on the left, as
    // it is for straight pipes.
    positive = arc.isClockWise() ? plus : minus;
    negative = arc.isClockWise() ? minus : plus;
    return true;
  }
  const OxGeVector2d direction = end.convert2d() - start.convert2d();
  // A pipe with coincident plan ends, such as a vertical one, has no direction to take a
  // perpendicular from, so it gets no walls.
  if (direction.length() <= tolerance()) return false;
  const OxGeVector2d left = direction.normal().perpVector() * half;
  positive = OxGeLineSeg2d(start.convert2d() + left, end.convert2d() + left);
  negative = OxGeLineSeg2d(start.convert2d() - left, end.convert2d() - left);
  return true;
}

// Neighbours can cross the same wall at the same place, and end lines share corners with walls, so
// points equal within the default tolerance are kept once.
void addUnique(std::vector<OxGePoint3d>& points, const OxGePoint3d& point) {
  for (const OxGePoint3d& p : points)
    if (p.isEqualTo(point)) return;
  points.push_back(point);
}

}  // namespace

Oxad::ErrorStatus PnDbDispRepPipe::buildOuterOutline(const PnDbPipe& pipe, std::vector<Piece>& outline) {
  outline.clear();
  Piece positive, negative;
  if (!sideWalls(pipe, pipe.getOuterDiameterOrWidth() * 0.5, positive, negative)) return Oxad::eInvalidInput;
  const OxGePoint2d starts[] = {EvPlanRing::startOf(positive), EvPlanRing::startOf(negative)};
  const OxGePoint2d ends[] = {EvPlanRing::endOf(positive), EvPlanRing::endOf(negative)};
  // The order is fixed: positive wall, negative wall, line across the start, line across the end.
  // The clean-up picks pieces by these indices, so a change here must be made there too.
  outline = {positive, negative, OxGeLineSeg2d(starts[0], starts[1]), OxGeLineSeg2d(ends[0], ends[1])};
  return Oxad::eOk;
}

bool PnDbDispRepPipe::isParallelAtJoint(const PnDbPipe& pipe, int end, const PnDbPipe& other, int otherEnd) {
  const OxGeVector2d a = directionAt(pipe, end), b = directionAt(other, otherEnd);
  // The cross product of two unit vectors is the sine of the angle between them. It is 0 for pipes
  // that run straight on and also for pipes that fold back on each other, and 1 at a right angle,
  // so the sense of the directions does not matter.
  return std::fabs(a.x * b.y - a.y * b.x) <= OxGeContext::gTol.equalVector();
}

Oxad::ErrorStatus PnDbDispRepPipe::adjustWallEnd(const PnDbPipe& pipe, int end, double offset,
                                                 const OxGePoint3d& candidate, OxGePoint3d& wallEnd) {
  if (end != 1 && end != 2) return Oxad::eInvalidInput;
  if (isCurved(pipe)) {
    OxGeCircArc2d arc;
    pipe.getCircArc2d(arc);
    // A positive offset lies left of travel, which is outside a clockwise arc and inside a
    // counter-clockwise one, hence the change of sign.
    const OxGeCircArc2d wall = grown(arc, arc.isClockWise() ? offset : -offset);
    const double candidateParam = wall.paramOf(candidate.convert2d());
    const double currentParam = wall.paramOf(wallEnd.convert2d());
    // On a curve the end only moves into the pipe: at the start a larger parameter replaces the
    // current one, at the end a smaller one. Repeated calls therefore keep the deepest cut.
    if (end == 1 ? candidateParam > currentParam : candidateParam < currentParam) wallEnd = candidate;
    return Oxad::eOk;
  }
  OxGePoint3d startR, endR;
  computeOffsetEndPoints(pipe, offset, startR, endR);
  // For a straight wall the uncut end is the reference, and the candidate farthest from it wins.
  // If the wall end already sits 0.5 away, a candidate at 0.8 replaces it and one at 0.3 does not.
  // The distance has no sign, so a point beyond the pipe's end counts like one inside it.
  const OxGePoint3d& reference = end == 1 ? startR : endR;
  // The candidate takes the height of the reference, so a difference in elevation does not affect
  // the comparison.
  const OxGePoint3d lifted(candidate.x, candidate.y, reference.z);
  if (wallEnd.distanceTo(reference) < lifted.distanceTo(reference)) wallEnd = lifted;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbDispRepPipe::pickCornerPoint(const PnDbPipe& pipe, int end, int side,
                                                   const std::vector<OxGePoint3d>& candidates, OxGePoint3d& point) {
  if (end != 1 && end != 2) return Oxad::eInvalidInput;
  // Only the size of this value is used below; the wall itself is chosen by side, where 1 is the
  // positive wall and other values the negative.
  const double half = pipe.getOuterHeight() * 0.5 * (side == 1 ? 1.0 : -1.0);
  Piece positive, negative;
  if (!sideWalls(pipe, std::fabs(half), positive, negative)) return Oxad::eInvalidInput;
  const Piece& wall = side == 1 ? positive : negative;
  if (const auto* arc = std::get_if<OxGeCircArc2d>(&wall)) {
    // The candidate nearest along the wall from its far end towards this end.
    const double farEnd = arc->paramOf(end == 1 ? arc->endPoint() : arc->startPoint());
    bool found = false;
    double best = 0.0;
    for (const OxGePoint3d& candidate : candidates) {
      const double t = arc->paramOf(candidate.convert2d());
      // Points at or past the far end are rejected. Among the rest the one closest to the joint
      // wins: with the far end at 2.0 and the joint at the start, candidates at 0.4 and 0.9 give
      // 0.4.
      const bool inside = end == 1 ? t < farEnd - 1e-12 : t > farEnd + 1e-12;
      if (!inside) continue;
      if (!found || (end == 1 ? t < best : t > best)) found = true, best = t, point = candidate;
    }
    return found ? Oxad::eOk : kNoCornerPoint;
  }
  const auto& segment = std::get<OxGeLineSeg2d>(wall);
  const OxGePoint2d at = end == 1 ? segment.startPoint() : segment.endPoint();
  // Starting from the wall's own length discards any candidate that lies as far from the joint as
  // the other end of the wall, or farther. If none is left, point keeps its old value and the
  // status says so.
  double best = segment.length();
  bool found = false;
  for (const OxGePoint3d& candidate : candidates)
    if (const double distance = candidate.convert2d().distanceTo(at); distance < best)
      best = distance, point = candidate, found = true;
  return found ? Oxad::eOk : kNoCornerPoint;
}

bool PnDbDispRepPipe::cleanupNullStructureJoint(const PnDbPipe& pipe, const PnDispRepTDataPipe& data, int end,
                                                PnPipeJointEnd& joint) const {
  joint.cleaned = joint.positiveCut = joint.negativeCut = joint.parallelNeighbour = false;
  const OxDbObjectId structureId = pipe.getConnectedPartAt(end);
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  // Only null structures are cleaned up here; for any other structure, or one that does not open,
  // the flags stay cleared and the pipe keeps its plain ends.
  if (!structure || !structure->isNullStructure()) return false;
  std::vector<OxDbObjectId> parts;
  structure->getConnectedPartIds(parts);
  joint.pipesAtJoint = static_cast<int>(parts.size());
  if (parts.size() < 2) return false;
  std::vector<Piece> outline;
  if (buildOuterOutline(pipe, outline) != Oxad::eOk) return false;
  OxGePoint3d s, e;
  computeOffsetEndPoints(pipe, data.outerPositive, s, e);
  // Both wall ends begin at the uncut offset points and are moved by each neighbour in turn, so
  // the cuts accumulate over the loop.
  OxGePoint3d positiveEnd = end == 1 ? s : e;
  computeOffsetEndPoints(pipe, data.outerNegative, s, e);
  OxGePoint3d negativeEnd = end == 1 ? s : e;
  const double z = joint.end.z;
  std::vector<OxGePoint3d> positiveAll, negativeAll;
  for (const OxDbObjectId& id : parts) {
    if (id == structureId || id == pipe.objectId()) continue;
    const PnOpenedObject<PnDbPipe> other(id, OxDb::kForRead);
    // A part that does not open as a pipe has no walls to cross, and a zero-length pipe has no
    // usable direction.
    if (!other || pipeLength(*other) <= tolerance()) continue;
    const int otherEnd = isConnectedAt(*other, 1, structureId) ? 1 : isConnectedAt(*other, 2, structureId) ? 2 : 0;
    if (otherEnd == 0) continue;
    // A neighbour in line with this pipe needs no cut. It clears the cut flags set by neighbours
    // before it, but one later in the list can set them again.
    if (isParallelAtJoint(pipe, end, *other, otherEnd)) {
      joint.cleaned = joint.parallelNeighbour = true;
      joint.positiveCut = joint.negativeCut = false;
      continue;
    }
    std::vector<Piece> theirs;
    if (buildOuterOutline(*other, theirs) != Oxad::eOk) continue;
    // When both pipes have the same end at the joint, the left wall of one faces the right wall of
    // the other; when one ends where the other starts, left faces left. This decides which of the
    // neighbour's walls is paired first with each of ours.
    const bool same = end == otherEnd;
    const Piece& theirEndLine = theirs[otherEnd == 1 ? 2 : 3];
    // For each of our walls the facing wall comes first, then the neighbour's end line, then its
    // other wall. The order matters because a double crossing drops what the earlier pairs found.
    const std::pair<int, const Piece*> pairs[] = {
        {0, &theirs[same ? 1 : 0]}, {1, &theirs[same ? 0 : 1]}, {0, &theirEndLine},
        {1, &theirEndLine},         {0, &theirs[same ? 0 : 1]}, {1, &theirs[same ? 1 : 0]}};
    std::vector<OxGePoint3d> candidates[2];
    for (const auto& [wall, piece] : pairs) {
      const std::vector<OxGePoint2d> found = meet(outline[wall], *piece);
      if (found.size() == 1) {
        const OxGePoint3d point = lifted(found.front(), z);
        candidates[wall].push_back(point);
        addUnique(wall == 0 ? positiveAll : negativeAll, point);
      } else if (found.size() > 1) {
        // Two crossings give no single place to cut, so this neighbour's points for that wall so
        // far are dropped. Later pairs can still add some, and the collected corner points are not
        // touched.
        candidates[wall].clear();
      }
    }
    for (const OxGePoint3d& candidate : candidates[0]) {
      if (adjustWallEnd(pipe, end, data.outerPositive, candidate, positiveEnd) != Oxad::eOk) break;
      // The side counts as cut once a candidate has been considered, even if the wall end already
      // lay deeper and did not move.
      joint.cleaned = joint.positiveCut = true;
    }
    for (const OxGePoint3d& candidate : candidates[1]) {
      if (adjustWallEnd(pipe, end, data.outerNegative, candidate, negativeEnd) != Oxad::eOk) break;
      joint.cleaned = joint.negativeCut = true;
    }
  }
  // With only parallel neighbours these are the uncut offset points. If nothing was cleaned, the
  // fields keep what the caller had in them.
  if (joint.cleaned) joint.positiveWallEnd = positiveEnd, joint.negativeWallEnd = negativeEnd;
  // The corner is chosen from the crossings of all neighbours together, after the loop, and not
  // from the last neighbour alone.
  if (joint.negativeCut && !negativeAll.empty())
    joint.negativeCornerFound = pickCornerPoint(pipe, end, 0, negativeAll, joint.negativeCorner) == Oxad::eOk;
  if (joint.positiveCut && !positiveAll.empty())
    joint.positiveCornerFound = pickCornerPoint(pipe, end, 1, positiveAll, joint.positiveCorner) == Oxad::eOk;
  // Two pipes cut on both sides: the side with the longer boundary line stays cut.
  if (joint.pipesAtJoint == 2 && joint.positiveCut && joint.negativeCut) {
    const double positiveLength = joint.end.distanceTo(joint.positiveWallEnd);
    const double negativeLength = joint.end.distanceTo(joint.negativeWallEnd);
    // With distances of 0.6 on the positive side and 0.9 on the negative, the positive cut is
    // dropped and its wall end goes back to the joint point. Lengths equal within the tolerance
    // keep the positive cut.
    if (positiveLength < negativeLength - tolerance()) {
      joint.positiveCut = false;
      joint.positiveWallEnd = joint.end;
    } else {
      joint.negativeCut = false;
      joint.negativeWallEnd = joint.end;
    }
  }
  return joint.cleaned;
}

bool PnDbDispRepPipe::openEndLineAtJoint(const PnDbPipe& pipe, const PnDispRepTDataPipe& data, int end,
                                         OxGePoint3d& first, OxGePoint3d& second) {
  if (end != 1 && end != 2) return false;
  const OxDbObjectId structureId = pipe.getConnectedPartAt(end);
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure || !structure->isNullStructure()) return false;
  std::vector<OxDbObjectId> parts;
  structure->getConnectedPartIds(parts);
  if (parts.size() < 2) return false;
  OxGePoint3d s, e;
  computeOffsetEndPoints(pipe, data.outerPositive, s, e);
  const OxGePoint3d plus = end == 1 ? s : e;
  computeOffsetEndPoints(pipe, data.outerNegative, s, e);
  const OxGePoint3d minus = end == 1 ? s : e;
  const OxGePoint3d at = endPointOf(pipe, end);
  // Both points start at the pipe's end, which also serves as the mark for no crossing found. They
  // are already overwritten when the method later returns false.
  first = second = at;
  // The starting distance is from the end point to the positive corner, so a crossing is accepted
  // only if it is closer to its own corner than that. Across the neighbours the widest opening
  // wins.
  double bestFirst = at.distanceTo(plus), bestSecond = bestFirst;
  const OxGeLineSeg2d endLine(plus.convert2d(), minus.convert2d());
  const double outer = pipe.getOuterDiameterOrWidth();
  double largestInner = 0.0;
  for (const OxDbObjectId& id : parts) {
    if (id == structureId || id == pipe.objectId()) continue;
    const PnOpenedObject<PnDbPipe> other(id, OxDb::kForRead);
    if (!other || pipeLength(*other) <= tolerance()) continue;
    // Only neighbours narrower than this pipe by more than the tolerance open its end line; pipes
    // of equal or larger width are left out.
    if (!(other->getOuterDiameterOrWidth() < outer - tolerance())) continue;
    const double inner = other->getInnerDiameterOrWidth();
    if (inner > largestInner + tolerance()) largestInner = inner;
    Piece positive, negative;
    if (!sideWalls(*other, inner * 0.5, positive, negative)) continue;
    if (const auto found = meet(endLine, positive); !found.empty()) {
      const OxGePoint3d point = lifted(found.front(), at.z);
      if (const double d = point.distanceTo(plus); d < bestFirst) bestFirst = d, first = point;
    }
    if (const auto found = meet(endLine, negative); !found.empty()) {
      const OxGePoint3d point = lifted(found.front(), at.z);
      if (const double d = point.distanceTo(minus); d < bestSecond) bestSecond = d, second = point;
    }
  }
  // Without a narrower neighbour that has a bore there is nothing to open, and the end line stays
  // whole.
  if (largestInner <= tolerance()) return false;
  const double half = largestInner * 0.5;
  const OxGeVector3d towardsPlus = (plus - at).normal();
  // A side without an accepted crossing falls back to half the largest inner size, measured from
  // the end point along the end line. An inner size of 0.8 puts the point 0.4 away.
  if (first.isEqualTo(at)) first = at + towardsPlus * half;
  if (second.isEqualTo(at)) second = at - towardsPlus * half;
  return true;
}

bool PnDbDispRepPipe::getJointMinimumSizes(const PnDbPipe& pipe, int end, double& halfInner, double& halfOuter) {
  const OxDbObjectId structureId = pipe.getConnectedPartAt(end);
  const PnOpenedObject<PnDbStructure> structure(structureId, OxDb::kForRead);
  if (!structure) return false;
  std::vector<OxDbObjectId> parts;
  structure->getConnectedPartIds(parts);
  if (parts.size() < 2) return false;
  // The inner and outer minimum are tracked separately and may come from different pipes. The
  // search starts with this pipe's own sizes, and the outputs are written only on success.
  double inner = pipe.getInnerDiameterOrWidth(), outer = pipe.getOuterDiameterOrWidth();
  for (const OxDbObjectId& id : parts) {
    if (id == structureId || id == pipe.objectId()) continue;
    const PnOpenedObject<PnDbPipe> other(id, OxDb::kForRead);
    if (!other) continue;
    inner = std::min(inner, other->getInnerDiameterOrWidth());
    outer = std::min(outer, other->getOuterDiameterOrWidth());
  }
  halfInner = inner * 0.5;
  halfOuter = outer * 0.5;
  return true;
}

bool PnDbDispRepPipe::pickJointBoundaryPoint(bool sideFlag, bool secondFlag, bool useCorner,
                                             const OxGePoint3d& positiveBoundaryEnd,
                                             const OxGePoint3d& negativeBoundaryEnd, double offset,
                                             const OxGePoint3d& positiveCorner, bool positiveFound,
                                             const OxGePoint3d& negativeCorner, bool negativeFound,
                                             OxGePoint2d& point, bool ignoreSign) {
  const double tol = tolerance();
  // The first flag takes precedence: if its sign or corner test fails, the method returns false
  // without trying the negative side. The positive side needs a negative offset and the other a
  // positive one, so an offset of about zero fits neither unless the sign is ignored.
  if (sideFlag) {
    if (!ignoreSign && offset >= -tol) return false;
    if (useCorner) {
      if (!positiveFound) return false;
      point = positiveCorner.convert2d();
      return true;
    }
    point = positiveBoundaryEnd.convert2d();
    return true;
  }
  if (!secondFlag) return false;
  if (!ignoreSign && offset <= tol) return false;
  if (useCorner) {
    if (!negativeFound) return false;
    point = negativeCorner.convert2d();
    return true;
  }
  point = negativeBoundaryEnd.convert2d();
  return true;
}

void PnDbDispRepPipe::drawCornerArc(EvStreamOxad& stream, const PnDbPipe& pipe, int end, const OxGePoint3d& wallEnd,
                                    const OxGePoint3d& target, double offset, int component, bool opening) const {
  const OxGePoint3d a = endPointOf(pipe, end);
  const OxGeVector3d toTarget(target.x - a.x, target.y - a.y, 0.0);
  if (toTarget.length() <= tolerance()) return;
  const OxGeVector3d n = toTarget.normal();
  const double radius = std::fabs(offset);
  // Q lies on the far side of the junction from the target, at the wall's offset. With the
  // junction at (0, 0), the target at (2, 0) and an offset of 0.5, Q is (-0.5, 0).
  const OxGePoint3d q(a.x - radius * n.x, a.y - radius * n.y, wallEnd.z);
  if (q.convert2d().isEqualTo(wallEnd.convert2d())) return;
  const OxGePoint3d m((wallEnd.x + q.x) * 0.5, (wallEnd.y + q.y) * 0.5, wallEnd.z);
  // The height of the arc over its chord. When it is within the tolerance the arc would look
  // straight, so a line is drawn instead.
  const double sagitta = q.convert2d().distanceTo(a.convert2d()) - m.convert2d().distanceTo(a.convert2d());
  if (std::fabs(sagitta) <= tolerance()) {
    stream.line(wallEnd, q);
    return;
  }
  double arcRadius = radius;
  if (opening) {
    if (double halfInner = 0.0, halfOuter = 0.0; getJointMinimumSizes(pipe, end, halfInner, halfOuter))
      arcRadius = component == kInnerWalls ? halfInner : halfOuter;
  }
  // The minor arc from the wall's end to Q, on the circle about the junction (or, with a
  // replaced radius, on the circle of that radius through both on the junction's side).
  OxGePoint2d center = a.convert2d();
  const double chord = wallEnd.convert2d().distanceTo(q.convert2d());
  // A circle through both points needs a radius of at least half the chord; a smaller replacement
  // is ignored in favour of the original. With a chord of 6 and a radius of 5 the centre lies 4
  // from the chord's midpoint.
  if (std::fabs(arcRadius - radius) > tolerance() && arcRadius >= chord * 0.5) {
    const OxGeVector2d towardsA = (a.convert2d() - m.convert2d()).normal();
    center = m.convert2d() + towardsA * std::sqrt(arcRadius * arcRadius - chord * chord * 0.25);
  } else {
    arcRadius = radius;
  }
  double from = std::atan2(wallEnd.y - center.y, wallEnd.x - center.x);
  double to = std::atan2(q.y - center.y, q.x - center.x);
  double sweep = to - from;
  while (sweep < 0.0) sweep += 2.0 * std::numbers::pi;
  // Angles are taken counter-clockwise, so a sweep above half a turn means the long way round.
  // From 180 to 90 degrees sweeps 270, and swapping the ends gives the 90-degree arc instead.
  if (sweep > std::numbers::pi) std::swap(from, to);
  stream.arc(OxGePoint3d(center.x, center.y, wallEnd.z), arcRadius, from, to);
}
