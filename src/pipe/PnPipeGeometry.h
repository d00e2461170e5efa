// PnPipeGeometry.h — the centreline value of a pipe: two ends, a plan bulge and a vertical profile.
#pragma once
#include <memory>
#include <vector>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGePoint2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector2d.h"
#include "ox/OxadErrorStatus.h"
#include "pipe/PnPipeProfileSegment.h"

class OxDbArc;
class OxGeCurve3d;
class OxGeMatrix3d;

// Where a pipe lies: straight from its start to its end point, or a circular arc in plan
// given by the bulge (the tangent of a quarter of the included angle, positive
// counter-clockwise seen from above), with the elevations of the centreline along its
// plan chord in an ordered list of profile segments. Only the ends and the bulge are
// filed; the segments live in memory, and placing the ends refits them.
//
// A plain value, free of the database. Comparisons use the global point tolerance tol. A
// centreline is straight when |bulge| <= tol. The profile is valid when it is empty, or
// when it starts at 0, ends at the plan chord length L and every later segment starts
// where the one before ends and does not run backwards (a single segment may).
// Elevations are not part of the validity.
class PnPipeGeometry {
public:
  // Both ends at the origin, bulge 0, one all-zero segment.
  PnPipeGeometry();
  virtual ~PnPipeGeometry() = default;
  PnPipeGeometry(const PnPipeGeometry&) = default;
  PnPipeGeometry& operator=(const PnPipeGeometry&) = default;

  const OxGePoint3d& getStartPoint() const { return m_start; }
  const OxGePoint3d& getEndPoint() const { return m_end; }
  double getBulge() const { return m_bulge; }
  // Stores the bulge alone (ends and segments stay).
  bool setBulge(double bulge) {
    m_bulge = bulge;
    return true;
  }
  bool isStraight() const;
  // Plan distance between the ends (also for a curved centreline).
  double getChordLength2d() const;
  // The plan arc from the plan start to the plan end with the bulge; an invalid arc for a
  // straight centreline.
  void getCircArc2d(OxGeCircArc2d& arc) const;
  // The host arc of the plan arc at elevation 0, normal +Z, running counter-clockwise
  // (so from the pipe's end to its start for a clockwise pipe). eInvalidInput for a
  // straight centreline; else the arc's own status.
  Oxad::ErrorStatus getArc(OxDbArc& arc) const;

  // --- Profile segments. -------------------------------------------------------------
  int numSegments() const { return static_cast<int>(m_segments.size()); }
  const std::vector<PnPipeProfileSegment>& segments() const { return m_segments; }
  // False for an index outside the list.
  bool getSegment(int index, PnPipeProfileSegment& segment) const;
  // Stores the segment and keeps its neighbours contiguous: the one before ends, and the
  // one after starts, where it starts and ends (distance and elevation). False for an
  // index outside the list.
  bool setSegment(int index, const PnPipeProfileSegment& segment);
  // Appends without any check.
  void appendSegment(const PnPipeProfileSegment& segment) { m_segments.push_back(segment); }
  void clearSegments() { m_segments.clear(); }
  // Both ends at the origin and one all-zero segment; the bulge stays.
  void reset();
  // Splits the profile at plan distance d with elevation z: false outside 0..L or when no
  // segment holds d. An empty profile becomes two grades through (d, z).
  bool insertBreak(double d, double z);
  bool isProfileValid() const;
  // Fits the segment distances to the current chord, growing or cutting from the start or
  // from the end; elevations and kinds stay.
  void refitProfile(bool fromStart);

  // --- Placing the ends. ------------------------------------------------------------------
  // Stores the point, refits an invalid profile from that end, then gives the end segment
  // the point's elevation.
  void setStartPoint(const OxGePoint3d& point);
  void setEndPoint(const OxGePoint3d& point);

  // --- Centreline setters: eInvalidInput, nothing changed, on input no centreline follows
  // from; else eOk. ---------------------------------------------------------------------
  // Straight; the ends must differ in 3D (a vertical pipe is accepted).
  Oxad::ErrorStatus setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end);
  // The ends must differ in plan, the bulge must not be 0.
  Oxad::ErrorStatus setCurvePt1Pt2Bulge(const OxGePoint3d& start, const OxGePoint3d& end, double bulge);
  // Radius r, the arc of more than half a turn with `greaterThan180`, clockwise with
  // `clockwise`.
  Oxad::ErrorStatus setCurvePt1Pt2RadiusGt180(const OxGePoint3d& start, const OxGePoint3d& end, double r,
                                              bool greaterThan180, bool clockwise);
  // Through the plan position of `middle`.
  Oxad::ErrorStatus setCurveThreePts(const OxGePoint3d& start, const OxGePoint3d& middle, const OxGePoint3d& end);
  // Arriving at the end in the plan direction.
  Oxad::ErrorStatus setCurvePt1Pt2Dir(const OxGePoint3d& start, const OxGePoint3d& end,
                                      const OxGeVector2d& endDirection);
  // Leaving the start in the plan direction (a zero direction is refused).
  Oxad::ErrorStatus setCurvePt1DirPt2(const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                      const OxGePoint3d& end);
  // About the plan centre, clockwise with `clockwise`; both ends at one distance from it.
  Oxad::ErrorStatus setCurvePt1CenterPt2(const OxGePoint3d& start, const OxGePoint2d& center, const OxGePoint3d& end,
                                         bool clockwise);

  // Moves both ends; a change of the start's elevation shifts the profile by it. The
  // bulge and the segment distances stay (the owner turns the bulge for a mirroring).
  void transformBy(const OxGeMatrix3d& xform);
  // Shifts the profile by dz up (raise) or down: a single grade is refitted to the ends,
  // a single vertical arc follows the ends and moves its middle; two or more segments
  // move their end elevations, the first starting at the start point's elevation.
  void shiftElevations(double dz, bool raise);

  // --- The 3D path. ----------------------------------------------------------------------
  // The elevation at a plan distance along the chord from the profile: eInvalidInput
  // outside [0, L], eNotOnProfile for an empty profile or a distance no grade or vertical
  // arc answers; at a boundary the earlier segment answers. Found by halving over the
  // segments, which follow one another along the chord.
  Oxad::ErrorStatus getElevationAt(double distance, double& elevation) const;
  // A new 3D curve of the path for the body sweep: the chord for a straight single grade,
  // a 3D arc for a level arc, the line or arc through a straight vertical arc's three
  // elevations, a polyline through the breaks of a straight profile (breaks on one line
  // merged) and through the sample points otherwise. eNoResult, and none, for a
  // graded arc (the sweep follows the plan arc) or an empty straight profile.
  Oxad::ErrorStatus get3dCurve(std::unique_ptr<OxGeCurve3d>& curve) const;

private:
  // The curve setters' common end: the new bulge, then both ends placed.
  void placeCurve(const OxGePoint3d& start, const OxGePoint3d& end, double bulge);

  OxGePoint3d m_start;
  OxGePoint3d m_end;
  double m_bulge = 0.0;
  std::vector<PnPipeProfileSegment> m_segments;
};
