// PnPipeGeometryPath.cpp — path kinds and sample points of a pipe centreline.
#include "pipe/PnPipeGeometryPath.h"

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeTol.h"
#include "pipe/PnPipeGeometry.h"
#include "pnv/PnGeUtils.h"

// Classifies a centreline and turns it into points, reading the borrowed geometry afresh on each
// call and keeping no result. The kind follows from straightness within the tolerance, then from
// the segment count, and only then from the single segment's own kind. Sampling does not use the
// kind: it asks the profile for an elevation at each inner step.
int PnPipeGeometryPath::getPathKind() const {
  const bool straight = m_geometry->isStraight();
  const int count = m_geometry->numSegments();
  if (straight && count != 1) return kStraightBroken;
  if (count != 1) return kOtherPath;
  // The returns above leave exactly one segment here, so front() never meets an empty list.
  const PnPipeProfileSegment& segment = m_geometry->segments().front();
  if (segment.kind == PnPipeProfileSegment::kGrade) {
    if (straight) return kStraightGrade;
    const bool level = PnGeUtils::fuzzyEq(segment.endElevation, segment.startElevation, OxGeContext::gTol.equalPoint());
    return level ? kLevelArc : kGradedArc;
  }
  if (segment.kind == PnPipeProfileSegment::kVerticalArc && straight) return kStraightVertical;
  return kOtherPath;
}

Oxad::ErrorStatus PnPipeGeometryPath::getSamplePoints(std::vector<OxGePoint3d>& points) const {
  if (m_geometry == nullptr) return Oxad::eNothingToChooseFrom;
  points.clear();
  const OxGePoint3d& start = m_geometry->getStartPoint();
  const OxGePoint3d& end = m_geometry->getEndPoint();
  points.reserve(kSampleSteps + 1);
  points.push_back(start);
  // Exactly 0 here: a bulge of any size bends the samples onto the arc.
  if (m_geometry->getBulge() == 0.0) {
    const OxGeVector3d chord = end - start;
    // Coinciding ends have no direction to normalize; the step is then 0, so each inner sample
    // falls on the start.
    const OxGeVector3d along = chord.isZeroLength() ? OxGeVector3d() : chord.normal();
    const double step = chord.length() / kSampleSteps;
    for (int i = 1; i < kSampleSteps; ++i) {
      const double distance = i * step;
      const OxGePoint3d p = start + along * distance;
      double z = 0.0;
      // The profile alone supplies z; a distance it cannot answer is skipped, so fewer than 65
      // points may result.
      if (m_geometry->getElevationAt(distance, z) == Oxad::eOk) points.emplace_back(p.x, p.y, z);
    }
  } else {
    OxGeCircArc2d arc;
    m_geometry->getCircArc2d(arc);
    if (arc.isValid()) {
      const double lo = arc.startAng();
      // Angle and length advance by the same fraction: at i = 16 both are a quarter of the way.
      const double parameterStep = (arc.endAng() - lo) / kSampleSteps;
      const double lengthStep = arc.length() / kSampleSteps;
      for (int i = 1; i < kSampleSteps; ++i) {
        double z = 0.0;
        if (m_geometry->getElevationAt(i * lengthStep, z) == Oxad::eOk)
          points.emplace_back(arc.evalPoint(lo + i * parameterStep), z);
      }
    }
  }
  points.push_back(end);
  return Oxad::eOk;
}
