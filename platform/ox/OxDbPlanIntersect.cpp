// OxDbPlanIntersect.cpp — plane pieces of curve entities and their common points.
#include "ox/OxDbPlanIntersect.h"

#include "ox/OxDbArc.h"
#include "ox/OxDbCircle.h"
#include "ox/OxDbLine.h"
#include "ox/OxDbPolyline.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLine2d.h"
#include "ox/OxGeLineSeg2d.h"

namespace {

// Finds where two entities cross in plan by turning each into 2d lines and arcs and testing every
// piece of one against every piece of the other. intersectWith has planPieces build both lists,
// then intersect sends each pair to intersectPieces, which picks the routine by the pieces'
// runtime types. Results pass through addPoint, which drops a point within tolerance of one found
// since `from`, so a crossing at a vertex shared by two segments is kept once.
void addPoint(const OxGePoint2d& point, std::vector<OxGePoint3d>& points, std::size_t from) {
  for (std::size_t i = from; i < points.size(); ++i)
    if (points[i].convert2d().distanceTo(point) <= OxGeContext::gTol.equalPoint()) return;
  points.emplace_back(point, 0.0);
}

void intersectPieces(const OxGeCurve2d& a, const OxGeCurve2d& b, std::vector<OxGePoint3d>& points, std::size_t from) {
  const auto* lineA = dynamic_cast<const OxGeLinearEnt2d*>(&a);
  const auto* lineB = dynamic_cast<const OxGeLinearEnt2d*>(&b);
  const auto* arcA = dynamic_cast<const OxGeCircArc2d*>(&a);
  const auto* arcB = dynamic_cast<const OxGeCircArc2d*>(&b);
  int count = 0;
  OxGePoint2d p1;
  OxGePoint2d p2;
  if (lineA != nullptr && lineB != nullptr) {
    if (lineA->intersectWith(*lineB, p1)) addPoint(p1, points, from);
    return;
  }
  // Pairs with an arc can meet twice, so count tells how many of p1 and p2 are filled. A piece
  // neither linear nor circular matches no branch and adds nothing.
  bool met = false;
  if (lineA != nullptr && arcB != nullptr) met = lineA->intersectWith(*arcB, count, p1, p2);
  else if (arcA != nullptr && lineB != nullptr) met = arcA->intersectWith(*lineB, count, p1, p2);
  else if (arcA != nullptr && arcB != nullptr) met = arcA->intersectWith(*arcB, count, p1, p2);
  if (!met) return;
  if (count >= 1) addPoint(p1, points, from);
  if (count >= 2) addPoint(p2, points, from);
}

bool isFlat(const OxGeVector3d& normal) { return normal.isParallelTo(OxGeVector3d::kZAxis); }

}  // namespace

bool OxDbPlanIntersect::planPieces(const OxDbEntity& entity, bool extend,
                                   std::vector<std::unique_ptr<OxGeCurve2d>>& pieces) {
  if (const auto* line = OxDbLine::cast(&entity)) {
    const OxGePoint2d start = line->startPoint().convert2d();
    const OxGePoint2d end = line->endPoint().convert2d();
    // Ends that coincide in plan give no direction: a line from (2,3,0) to (2,3,5) stays a segment
    // even when extended.
    if (extend && start.distanceTo(end) > OxGeContext::gTol.equalPoint())
      pieces.push_back(std::make_unique<OxGeLine2d>(start, end));
    else pieces.push_back(std::make_unique<OxGeLineSeg2d>(start, end));
    return true;
  }
  if (const auto* arc = OxDbArc::cast(&entity)) {
    if (!arc->isValid() || !isFlat(arc->normal())) return false;
    const OxGePoint2d centre = arc->center().convert2d();
    if (extend) {
      pieces.push_back(std::make_unique<OxGeCircArc2d>(centre, arc->radius()));
      return true;
    }
    const OxGePoint2d start = arc->startPoint().convert2d();
    const OxGePoint2d end = arc->endPoint().convert2d();
    // The middle point settles which side of the circle the arc takes: (1,0), (0,1), (-1,0) gives
    // the upper half, whichever way the normal points.
    const OxGePoint2d middle = arc->geArc().midPoint().convert2d();
    OxGeCircArc2d flat;
    if (!flat.set(start, middle, end)) return false;
    pieces.push_back(std::make_unique<OxGeCircArc2d>(flat));
    return true;
  }
  if (const auto* circle = OxDbCircle::cast(&entity)) {
    if (!isFlat(circle->normal())) return false;
    pieces.push_back(std::make_unique<OxGeCircArc2d>(circle->center().convert2d(), circle->radius()));
    return true;
  }
  if (const auto* polyline = OxDbPolyline::cast(&entity)) {
    // Segments of other types, and arcs that cannot be fetched, are skipped; the result is still
    // true, perhaps with no pieces.
    for (int i = 0; i < polyline->numSegments(); ++i) {
      if (polyline->segType(i) == OxDbPolyline::kLine) {
        OxGeLineSeg2d segment;
        polyline->getLineSegAt(i, segment);
        pieces.push_back(std::make_unique<OxGeLineSeg2d>(segment));
      } else if (polyline->segType(i) == OxDbPolyline::kArc) {
        OxGeCircArc2d arc;
        if (polyline->getArcSegAt(i, arc) == Oxad::eOk) pieces.push_back(std::make_unique<OxGeCircArc2d>(arc));
      }
    }
    return true;
  }
  return false;
}

void OxDbPlanIntersect::intersect(const std::vector<std::unique_ptr<OxGeCurve2d>>& first,
                                  const std::vector<std::unique_ptr<OxGeCurve2d>>& second,
                                  std::vector<OxGePoint3d>& points) {
  // Points the caller already had are not compared: with 3 on entry, the duplicate check starts at
  // index 3.
  const std::size_t from = points.size();
  for (const auto& a : first)
    for (const auto& b : second) intersectPieces(*a, *b, points, from);
}

Oxad::ErrorStatus OxDbPlanIntersect::intersectWith(const OxDbEntity& entity, const OxDbEntity* other,
                                                   OxDb::Intersect type, std::vector<OxGePoint3d>& points) {
  if (other == nullptr) return Oxad::eInvalidInput;
  std::vector<std::unique_ptr<OxGeCurve2d>> own;
  std::vector<std::unique_ptr<OxGeCurve2d>> theirs;
  const bool extendOwn = type == OxDb::kExtendThis || type == OxDb::kExtendBoth;
  const bool extendTheirs = type == OxDb::kExtendArg || type == OxDb::kExtendBoth;
  // Both lists are built before any point is added, so a refusal leaves `points` as it was.
  if (!planPieces(entity, extendOwn, own) || !planPieces(*other, extendTheirs, theirs)) return Oxad::eNotImplemented;
  intersect(own, theirs, points);
  return Oxad::eOk;
}
