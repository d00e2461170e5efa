// OxDbSpatialFilter.h — the host's spatial filter: a clip boundary in a plane, swept along the plane's normal.
#pragma once
#include <vector>

#include "ox/OxGeExtents3d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"

// The clip volume of a filter is its boundary, given in the coordinates of the plane of
// its normal at its elevation (the plane's x axis by the arbitrary-axis rule), swept along
// the normal from the back clip to the front clip distance. A boundary of two points is the
// rectangle they span; callers that cull by plan boxes give normal +Z with clip distances
// far beyond any drawing, which leaves the height unbounded. Filters are made for one query
// and kept by their caller, outside any drawing.
class OxDbSpatialFilter {
public:
  // eInvalidInput, the filter left as it was, for a zero normal, a back clip above the
  // front clip or a boundary of fewer than two points; eNotImplemented for a boundary of
  // more than two points (only rectangles are clipped here).
  Oxad::ErrorStatus setDefinition(const std::vector<OxGePoint2d>& boundary, const OxGeVector3d& normal,
                                  double elevation, double frontClip, double backClip, bool enabled);
  bool isEnabled() const { return m_enabled; }

  // Whether the clip volume meets the box (touching counts); a filter that is not enabled,
  // or has no definition, clips nothing and meets every box that is not empty.
  bool clipVolumeIntersectsExtents(const OxGeExtents3d& extents) const;

private:
  bool m_defined = false;
  bool m_enabled = false;
  OxGePoint2d m_low;
  OxGePoint2d m_high;
  OxGeVector3d m_xAxis;
  OxGeVector3d m_yAxis;
  OxGeVector3d m_normal;
  double m_elevation = 0.0;
  double m_front = 0.0;
  double m_back = 0.0;
};
