// PnPipeGeometryPath.h — a pipe centreline seen as a 3D path: its kind and its sample points.
#pragma once
#include <vector>

#include "ox/OxGePoint3d.h"
#include "ox/OxadErrorStatus.h"

class PnPipeGeometry;

// Evaluates a centreline it does not own. The kind tells the body sweep which path to
// follow; the sample points run from the start point to the end point through the
// profile's elevations.
class PnPipeGeometryPath {
public:
  enum PathKind : int {
    kStraightGrade = 1,    // straight, one grade segment
    kLevelArc = 2,         // curved, one level grade segment
    kGradedArc = 3,        // curved, one rising or falling grade segment
    kStraightVertical = 4, // straight, one vertical-arc segment
    kStraightBroken = 5,   // straight, any other number of segments
    kOtherPath = 6,        // everything else
  };
  // The most samples a path has: both ends and this many steps between them.
  static constexpr int kSampleSteps = 64;

  explicit PnPipeGeometryPath(const PnPipeGeometry* geometry) : m_geometry(geometry) {}

  // Needs a geometry.
  int getPathKind() const;
  // eNothingToChooseFrom, the array untouched, without a geometry. Otherwise the array is
  // replaced by the start point, the inner samples at equal steps of the 3D length
  // (straight) or of the plan arc (curved) whose plan distance the profile answers, and the
  // end point. eOk.
  Oxad::ErrorStatus getSamplePoints(std::vector<OxGePoint3d>& points) const;

private:
  const PnPipeGeometry* m_geometry;
};
