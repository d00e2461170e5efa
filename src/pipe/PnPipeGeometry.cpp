// PnPipeGeometry.cpp — placing, refitting, splitting and transforming a pipe's centreline.
#include "pipe/PnPipeGeometry.h"

#include <algorithm>
#include <cmath>

#include "ox/OxDbArc.h"
#include "ox/OxGeCircArc3d.h"
#include "ox/OxGeLine3d.h"
#include "ox/OxGeLineSeg3d.h"
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePolyline3d.h"
#include "ox/OxGeTol.h"
#include "pipe/PnPipeGeometryPath.h"
#include "pnv/PnGeArc2d.h"
#include "pnv/PnGeUtils.h"

namespace {

double tol() { return OxGeContext::gTol.equalPoint(); }

OxGePoint2d plan(const OxGePoint3d& point) { return point.convert2d(); }

// A grade from (d1, z1) to (d2, z2).
PnPipeProfileSegment grade(double d1, double z1, double d2, double z2) {
  // The kind and the middle elevation keep the defaults of a new segment.
  PnPipeProfileSegment segment;
  segment.startDistance = d1;
  segment.startElevation = z1;
  segment.endDistance = d2;
  segment.endElevation = z2;
  return segment;
}

}  // namespace

PnPipeGeometry::PnPipeGeometry() : m_segments(1) {}

// The bulge alone decides this; the profile may still bend vertically.
bool PnPipeGeometry::isStraight() const { return std::fabs(m_bulge) <= tol(); }

double PnPipeGeometry::getChordLength2d() const { return plan(m_start).distanceTo(plan(m_end)); }

// A plan view only: the elevations of the ends play no part.
void PnPipeGeometry::getCircArc2d(OxGeCircArc2d& arc) const { arc = OxGeCircArc2d(plan(m_start), plan(m_end), m_bulge); }

Oxad::ErrorStatus PnPipeGeometry::getArc(OxDbArc& arc) const {
  if (isStraight()) return Oxad::eInvalidInput;
  OxGeCircArc2d flat;
  getCircArc2d(flat);
  if (!flat.isValid()) return Oxad::eInvalidInput;
  // The entity runs counter-clockwise: from the pipe's start for a counter-clockwise pipe,
  // from its end for a clockwise one. Its angles are those of its end points about the
  // centre, measured from the arbitrary axis of its normal +Z, which is the X axis.
  const OxGePoint2d center = flat.center();
  const double startAngle = (plan(m_start) - center).angle();
  const double endAngle = (plan(m_end) - center).angle();
  const bool clockwise = m_bulge < 0.0;
  // The entity lies at elevation 0. A clockwise pipe running from 90 to 0 degrees is stored as the
  // arc from 0 to 90, which covers the same points.
  return arc.set(OxGePoint3d(center, 0.0), OxGeVector3d::kZAxis, flat.radius(), clockwise ? endAngle : startAngle,
                 clockwise ? startAngle : endAngle);
}

// --- Profile segments. -------------------------------------------------------------------

bool PnPipeGeometry::getSegment(int index, PnPipeProfileSegment& segment) const {
  if (index < 0 || index >= numSegments()) return false;
  segment = m_segments[static_cast<std::size_t>(index)];
  return true;
}

// Neighbours share their boundary, so the new segment's ends are written into the segments before
// and after it. With segments 0-10 and 10-20, setting the second to 12-20 makes the first 0-12.
// The pipe's own end points are not touched.
bool PnPipeGeometry::setSegment(int index, const PnPipeProfileSegment& segment) {
  if (index < 0 || index >= numSegments()) return false;
  const auto i = static_cast<std::size_t>(index);
  m_segments[i] = segment;
  if (i > 0) {
    m_segments[i - 1].endDistance = segment.startDistance;
    m_segments[i - 1].endElevation = segment.startElevation;
  }
  if (i + 1 < m_segments.size()) {
    m_segments[i + 1].startDistance = segment.endDistance;
    m_segments[i + 1].startElevation = segment.endElevation;
  }
  return true;
}

// The ends and the profile go back to their defaults; the bulge is left as it is.
void PnPipeGeometry::reset() {
  m_start = OxGePoint3d::kOrigin;
  m_end = OxGePoint3d::kOrigin;
  m_segments.assign(1, PnPipeProfileSegment());
}

// Splits the segment that holds distance `d` so that the profile passes through elevation `z`
// there. A distance before 0 or past the chord, beyond the tolerance, is refused.
bool PnPipeGeometry::insertBreak(double d, double z) {
  const double chord = getChordLength2d();
  if (PnGeUtils::fuzzyLessThan(chord, d, tol()) || PnGeUtils::fuzzyLessThan(d, 0.0, tol())) return false;
  // With no segments, two grades are made from the pipe's ends and the break.
  if (m_segments.empty()) {
    m_segments.push_back(grade(0.0, m_start.z, d, z));
    m_segments.push_back(grade(d, z, chord, m_end.z));
    return true;
  }
  for (auto it = m_segments.begin(); it != m_segments.end(); ++it) {
    // The test is tolerant at both ends, so a break on a boundary splits the earlier of the two
    // segments.
    if (!PnGeUtils::fuzzyLessThanEq(it->startDistance, d, tol()) ||
        !PnGeUtils::fuzzyGreaterThanEq(it->endDistance, d, tol()))
      continue;
    // The found segment keeps its kind, its end and its middle elevation.
    const PnPipeProfileSegment before = grade(it->startDistance, it->startElevation, d, z);
    it->startDistance = d;
    it->startElevation = z;
    // Inserting invalidates the iterator, so the loop must end here.
    m_segments.insert(it, before);
    return true;
  }
  return false;
}

// Checks distances only: the profile starts at 0, ends at the chord length, has no gaps and does
// not run backwards. Elevations are not compared, and an empty profile counts as valid.
bool PnPipeGeometry::isProfileValid() const {
  if (m_segments.empty()) return true;
  if (!PnGeUtils::fuzzyEqual(m_segments.front().startDistance, 0.0, tol())) return false;
  if (!PnGeUtils::fuzzyEqual(m_segments.back().endDistance, getChordLength2d(), tol())) return false;
  for (std::size_t i = 1; i < m_segments.size(); ++i) {
    const PnPipeProfileSegment& segment = m_segments[i];
    if (!PnGeUtils::fuzzyGreaterThanEq(segment.endDistance, segment.startDistance, tol())) return false;
    if (!PnGeUtils::fuzzyEqual(segment.startDistance, m_segments[i - 1].endDistance, tol())) return false;
  }
  // The first segment must run forwards only when others follow it.
  return m_segments.size() < 2 ||
         PnGeUtils::fuzzyGreaterThanEq(m_segments.front().endDistance, m_segments.front().startDistance, tol());
}

// Fits the distances to a chord whose length has changed. `fromStart` names the end that moved,
// and the change is taken up there, so segments at the other end keep their lengths. Elevations
// are left to the callers.
void PnPipeGeometry::refitProfile(bool fromStart) {
  if (m_segments.empty()) return;
  const double chord = getChordLength2d();
  const double end = m_segments.back().endDistance;
  if (std::fabs(chord - end) <= tol()) {
    m_segments.front().startDistance = 0.0;
    return;
  }
  const std::size_t count = m_segments.size();
  if (chord > end) {
    if (fromStart) {
      // The first segment takes the whole growth; the others keep their lengths.
      PnPipeProfileSegment& first = m_segments.front();
      first.startDistance = 0.0;
      // With segments 0-10 and 10-30 and a chord of 35, the first becomes 0-15 and the second
      // 15-35.
      first.endDistance += chord - end;
      for (std::size_t i = 1; i < count; ++i) {
        // The length must be read before the start is overwritten, because it comes from the
        // segment's own distances.
        const double length = m_segments[i].length();
        m_segments[i].startDistance = m_segments[i - 1].endDistance;
        m_segments[i].endDistance = m_segments[i].startDistance + length;
      }
    } else {
      // The segments keep their lengths from 0 on; the last one takes the growth.
      for (std::size_t i = 0; i < count; ++i) {
        const double length = m_segments[i].length();
        m_segments[i].startDistance = i == 0 ? 0.0 : m_segments[i - 1].endDistance;
        // With segments 0-10 and 10-30 and a chord of 35, the first stays 0-10 and the last
        // becomes 10-35.
        m_segments[i].endDistance = i + 1 == count ? chord : m_segments[i].startDistance + length;
      }
    }
    return;
  }
  if (!fromStart) {
    // Keep the segments from 0 on while they fit; the one that reaches past the chord is
    // cut at it and those after it go.
    double covered = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
      const double length = m_segments[i].length();
      covered += length;
      m_segments[i].startDistance = i == 0 ? 0.0 : m_segments[i - 1].endDistance;
      if (PnGeUtils::fuzzyLessThanEq(covered, chord, tol())) {
        m_segments[i].endDistance = m_segments[i].startDistance + length;
        continue;
      }
      // With segments 0-10 and 10-30, a chord of 25 cuts the second to 10-25; a chord of 5 cuts
      // the first to 0-5 and drops the second.
      m_segments[i].endDistance = chord;
      m_segments.resize(i + 1);
      return;
    }
    return;
  }
  // Take the shortfall from the start: the segments it uses up go, the one where it ends
  // becomes the first, the others keep their lengths after it.
  double shortfall = chord - end;
  std::size_t first = count;
  for (std::size_t i = 0; i < count; ++i) {
    const double length = m_segments[i].length();
    if (first == count) {
      if (!PnGeUtils::fuzzyLessThanEq(shortfall, 0.0, tol())) continue;
      // Segments 0-10 and 10-30 with a chord of 25 start at -5; the first brings it to 5 and
      // becomes 0-5, the second 5-25. With a chord of 15 it goes from -15 to -5, then to 15, so
      // the second becomes 0-15 and the first goes.
      shortfall += length;
      if (!PnGeUtils::fuzzyGreaterThan(shortfall, 0.0, tol())) continue;
      first = i;
      m_segments[i].startDistance = 0.0;
      m_segments[i].endDistance = shortfall;
      continue;
    }
    m_segments[i].startDistance = m_segments[i - 1].endDistance;
    m_segments[i].endDistance = m_segments[i].startDistance + length;
  }
  if (first == count) {
    // Nothing is left of the chord (the ends now coincide in plan): the last segment stays
    // as the whole profile instead of none, so the pipe keeps its grade.
    PnPipeProfileSegment last = m_segments.back();
    last.startDistance = 0.0;
    last.endDistance = chord;
    m_segments.assign(1, last);
    return;
  }
  // The used-up segments stay in place until now so that the indexes in the loop hold. When the
  // first segment survives, nothing is erased.
  m_segments.erase(m_segments.begin(), m_segments.begin() + static_cast<std::ptrdiff_t>(first));
}

// --- Placing the ends. ----------------------------------------------------------------------

void PnPipeGeometry::setStartPoint(const OxGePoint3d& point) {
  // The point is stored before the check, because the chord length is measured from the stored
  // ends.
  m_start = point;
  if (!isProfileValid()) refitProfile(true);
  // Set even when no refit was needed, since the end may have moved only in height.
  if (!m_segments.empty()) m_segments.front().startElevation = point.z;
}

void PnPipeGeometry::setEndPoint(const OxGePoint3d& point) {
  m_end = point;
  // The end moved, so growth or loss is taken at the last segment and the start of the profile
  // keeps its lengths.
  if (!isProfileValid()) refitProfile(false);
  if (!m_segments.empty()) m_segments.back().endElevation = point.z;
}

// --- Centreline setters. ---------------------------------------------------------------------

void PnPipeGeometry::placeCurve(const OxGePoint3d& start, const OxGePoint3d& end, double bulge) {
  m_bulge = bulge;
  setStartPoint(start);
  setEndPoint(end);
}

Oxad::ErrorStatus PnPipeGeometry::setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end) {
  // Compared in 3D, so a vertical pipe, whose ends coincide only in plan, is accepted.
  if (PnGeUtils::fuzzyEqual(start, end, tol())) return Oxad::eInvalidInput;
  m_bulge = 0.0;
  setStartPoint(start);
  setEndPoint(end);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeGeometry::setCurvePt1Pt2Bulge(const OxGePoint3d& start, const OxGePoint3d& end,
                                                      double bulge) {
  // The plan chord must have a length for a bulge to define an arc, and a bulge within tolerance
  // would be read as straight by isStraight.
  if (PnGeUtils::fuzzyEq(plan(start), plan(end), tol()) || PnGeUtils::fuzzyEqual(bulge, 0.0, tol()) ||
      !std::isfinite(bulge))
    return Oxad::eInvalidInput;
  setStartPoint(start);
  setEndPoint(end);
  // Setting the bulge last is harmless, as fitting the profile uses only the chord between the
  // ends.
  m_bulge = bulge;
  return Oxad::eOk;
}

// As in the other curve setters, the arc is worked out before anything is stored, so a refusal
// leaves the pipe unchanged.
Oxad::ErrorStatus PnPipeGeometry::setCurvePt1Pt2RadiusGt180(const OxGePoint3d& start, const OxGePoint3d& end,
                                                            double r, bool greaterThan180, bool clockwise) {
  PnGeArc2d arc;
  if (!PnGeUtils::curvePt1Pt2RadiusGt180(plan(start), plan(end), r, greaterThan180, clockwise, arc))
    return Oxad::eInvalidInput;
  placeCurve(start, end, arc.bulge());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeGeometry::setCurveThreePts(const OxGePoint3d& start, const OxGePoint3d& middle,
                                                   const OxGePoint3d& end) {
  PnGeArc2d arc;
  // Only the plan position of `middle` counts; its elevation is not used.
  if (!PnGeUtils::curveThreePts(plan(start), plan(middle), plan(end), tol(), arc)) return Oxad::eInvalidInput;
  placeCurve(start, end, arc.bulge());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeGeometry::setCurvePt1Pt2Dir(const OxGePoint3d& start, const OxGePoint3d& end,
                                                    const OxGeVector2d& endDirection) {
  PnGeArc2d arc;
  if (!PnGeUtils::curvePt1Pt2Dir(plan(start), plan(end), endDirection.normal(), arc)) return Oxad::eInvalidInput;
  placeCurve(start, end, arc.bulge());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeGeometry::setCurvePt1DirPt2(const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                                    const OxGePoint3d& end) {
  // A vector of no length cannot be made a unit vector.
  if (startDirection.isZeroLength()) return Oxad::eInvalidInput;
  PnGeArc2d arc;
  if (!PnGeUtils::curvePt1DirPt2(plan(start), startDirection.normal(), plan(end), arc)) return Oxad::eInvalidInput;
  placeCurve(start, end, arc.bulge());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnPipeGeometry::setCurvePt1CenterPt2(const OxGePoint3d& start, const OxGePoint2d& center,
                                                       const OxGePoint3d& end, bool clockwise) {
  // The centre must be equally far from both ends: distances of 5 and 5.1 are refused at any
  // tolerance below 0.1.
  if (!PnGeUtils::fuzzyEq(plan(start).distanceTo(center), plan(end).distanceTo(center), tol()))
    return Oxad::eInvalidInput;
  // Ends on the centre or on one another give no arc either.
  const PnGeArc2d arc(plan(start), plan(end), center, clockwise);
  if (!arc.isValid()) return Oxad::eInvalidInput;
  placeCurve(start, end, arc.bulge());
  return Oxad::eOk;
}

// --- Transforming. -------------------------------------------------------------------------------

void PnPipeGeometry::transformBy(const OxGeMatrix3d& xform) {
  const double oldZ = m_start.z;
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  const double dz = m_start.z - oldZ;
  if (std::fabs(dz) > tol()) shiftElevations(std::fabs(dz), dz > 0.0);
}

// Expects the end points already moved, since it reads their new elevations; `dz` is a magnitude
// and `raise` gives its sign.
void PnPipeGeometry::shiftElevations(double dz, bool raise) {
  const double d = raise ? dz : -dz;
  if (m_segments.empty()) return;
  if (m_segments.size() == 1) {
    PnPipeProfileSegment& only = m_segments.front();
    if (only.kind == PnPipeProfileSegment::kVerticalArc) {
      only.startElevation = m_start.z;
      only.endElevation = m_end.z;
      // The middle elevation has no end point to be read from, so it is moved by the difference.
      only.middleElevation += d;
    } else if (only.kind == PnPipeProfileSegment::kGrade) {
      only.startDistance = 0.0;
      only.startElevation = m_start.z;
      only.endDistance = getChordLength2d();
      only.endElevation = m_end.z;
    }
    return;
  }
  for (int i = 0; i < numSegments(); ++i) {
    PnPipeProfileSegment segment = m_segments[static_cast<std::size_t>(i)];
    // Only the first start is set here. The later starts follow from the end before them through
    // setSegment.
    if (i == 0) segment.startElevation = m_start.z;
    // Raising only the ends moves each boundary once. Elevations 100, 99, 98 raised by 2 give a
    // start of 102 and an end of 101, which setSegment also writes as the second start; the second
    // end then becomes 100. Raising the starts too would move inner boundaries twice.
    segment.endElevation += d;
    setSegment(i, segment);
  }
}

// --- The 3D path. -------------------------------------------------------------------------------

Oxad::ErrorStatus PnPipeGeometry::getElevationAt(double distance, double& elevation) const {
  // The range is exact, without tolerance: a distance just past the chord is refused.
  if (distance < 0.0 || distance > getChordLength2d()) return Oxad::eInvalidInput;
  if (m_segments.empty()) return Oxad::eNotOnProfile;
  const double t = tol();
  // Segments follow one another along the chord, so the first that can hold the distance is
  // the first whose end reaches it; at a boundary the earlier segment answers.
  auto it = std::partition_point(m_segments.begin(), m_segments.end(), [&](const PnPipeProfileSegment& segment) {
    return PnGeUtils::fuzzyLessThan(segment.endDistance, distance, t);
  });
  // Later segments are tried only while they also touch the distance. This lets the next one
  // answer at a boundary when the earlier has another kind or gives no elevation.
  for (; it != m_segments.end() && PnGeUtils::fuzzyLessThanEq(it->startDistance, distance, t); ++it) {
    if (it->kind != PnPipeProfileSegment::kGrade && it->kind != PnPipeProfileSegment::kVerticalArc) continue;
    if (it->elevationAt(distance, elevation)) return Oxad::eOk;
  }
  return Oxad::eNotOnProfile;
}

namespace {

// Stands in for an exact curve where none is built here: a curved plan with several segments, or a
// profile that is not a plain grade.
std::unique_ptr<OxGeCurve3d> samplePolyline(const PnPipeGeometry& geometry) {
  std::vector<OxGePoint3d> points;
  PnPipeGeometryPath(&geometry).getSamplePoints(points);
  return std::make_unique<OxGePolyline3d>(std::move(points));
}

// A straight centreline of one segment: the line or arc through the segment's three
// elevations above the chord.
std::unique_ptr<OxGeCurve3d> straightSegmentCurve(const PnPipeGeometry& geometry, const PnPipeProfileSegment& segment) {
  const OxGePoint3d& start = geometry.getStartPoint();
  const OxGePoint3d& end = geometry.getEndPoint();
  const OxGePoint3d a(start.x, start.y, segment.startElevation);
  const OxGePoint3d b(end.x, end.y, segment.endElevation);
  // The middle elevation belongs above the midpoint of the chord in plan.
  const OxGePoint3d m(0.5 * (start.x + end.x), 0.5 * (start.y + end.y), segment.middleElevation);
  // Three points on one line have no circle through them, so they give a segment. Elevations 100,
  // 99, 98 are in line; 100, 98, 99 give an arc.
  if (OxGeLine3d(a, b - a).isOn(m)) return std::make_unique<OxGeLineSeg3d>(a, b);
  return std::make_unique<OxGeCircArc3d>(a, m, b);
}

// A straight centreline of several segments: one vertex per break, breaks on one line merged.
std::unique_ptr<OxGeCurve3d> brokenLineCurve(const PnPipeGeometry& geometry) {
  const std::vector<PnPipeProfileSegment>& segments = geometry.segments();
  // A null curve is turned into eNoResult by get3dCurve.
  if (segments.empty()) return nullptr;
  const OxGePoint3d& start = geometry.getStartPoint();
  const OxGeVector3d chord = geometry.getEndPoint() - start;
  const OxGeVector3d u = chord.isZeroLength() ? OxGeVector3d() : chord.normal();
  const auto at = [&](double distance, double z) {
    return OxGePoint3d(start.x + u.x * distance, start.y + u.y * distance, z);
  };
  std::vector<OxGePoint3d> points{at(segments[0].startDistance, segments[0].startElevation),
                                  at(segments[0].endDistance, segments[0].endElevation)};
  // These two points span the line now being extended, from the last kept bend to the latest
  // break.
  OxGePoint3d lineFrom = points[0];
  OxGePoint3d lineTo = points[1];
  for (std::size_t i = 1; i < segments.size(); ++i) {
    if (i + 1 == segments.size()) {
      // The last vertex is the stored end point itself, so the curve ends exactly there. It is
      // added without the merging test.
      points.push_back(geometry.getEndPoint());
      break;
    }
    const OxGePoint3d to = at(segments[i].endDistance, segments[i].endElevation);
    if (OxGeLine3d(lineFrom, lineTo - lineFrom).isOn(to)) {
      // A break on the current line replaces the last vertex: breaks at 10 and 20 on one grade
      // leave only the one at 20.
      points.back() = to;
      lineTo = to;
    } else {
      lineFrom = at(segments[i].startDistance, segments[i].startElevation);
      lineTo = to;
      points.push_back(to);
    }
  }
  if (points.size() < 2) return nullptr;
  return std::make_unique<OxGePolyline3d>(std::move(points));
}

}  // namespace

// One segment gives an exact curve where the plan and the profile allow it; otherwise the result
// is a polyline. `curve` is cleared first, so it is null whenever the status is not eOk.
Oxad::ErrorStatus PnPipeGeometry::get3dCurve(std::unique_ptr<OxGeCurve3d>& curve) const {
  curve.reset();
  const bool straight = isStraight();
  if (m_segments.size() == 1) {
    const PnPipeProfileSegment& segment = m_segments.front();
    if (segment.kind == PnPipeProfileSegment::kGrade && straight) {
      // Taken from the pipe's ends, not the segment's elevations.
      curve = std::make_unique<OxGeLineSeg3d>(m_start, m_end);
    } else if (segment.kind == PnPipeProfileSegment::kGrade) {
      // A graded arc is a helix: the body sweep builds it from the plan arc itself.
      if (!PnGeUtils::fuzzyEq(segment.endElevation, segment.startElevation, tol())) return Oxad::eNoResult;
      OxGeCircArc2d arc;
      getCircArc2d(arc);
      if (!arc.isValid()) return Oxad::eNoResult;
      const double middle = 0.5 * (arc.paramOf(plan(m_start)) + arc.paramOf(plan(m_end)));
      // A level arc is built through three points at the start's elevation, the middle one found
      // halfway between the parameters of the two ends.
      curve = std::make_unique<OxGeCircArc3d>(m_start, OxGePoint3d(arc.evalPoint(middle), m_start.z), m_end);
    } else if (segment.kind == PnPipeProfileSegment::kVerticalArc && straight) {
      curve = straightSegmentCurve(*this, segment);
    } else {
      curve = samplePolyline(*this);
    }
  } else {
    // An empty profile comes here too; on a straight pipe it gives no curve.
    curve = straight ? brokenLineCurve(*this) : samplePolyline(*this);
  }
  return curve != nullptr ? Oxad::eOk : Oxad::eNoResult;
}
