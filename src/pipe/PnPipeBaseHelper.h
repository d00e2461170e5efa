// PnPipeBaseHelper.h — the centreline holder of a pipe: its edits, end moves and closest points.
#pragma once
#include <cstdint>

#include "ox/OxGeCircArc2d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"
#include "pipe/PnPipeGeometry.h"

class OxDbArc;

// Owns a pipe's centreline (PnPipeGeometry) and its entity type code: 257 straight, 258
// curved, stored as the creator sets it (no centreline setter changes it; the bulge
// accessors go by it, not by the bulge). Every edit of a pipe's position goes through
// the virtual setters, which tell the owner through onGeometryChanged when they changed
// something. A curved pipe whose end is moved stays on an arc through the fixed end and
// a point of its old arc.
//
// Closest points are taken on the 3D profile path: each profile segment over its share of
// the plan centreline (along the chord for a straight pipe; an equal share of the arc's
// parameter range for a curved one), optionally with distances seen along a projection
// direction.
class PnPipeBaseHelper {
public:
  static constexpr std::uint32_t kStraightPipe = 257;
  static constexpr std::uint32_t kCurvedPipe = 258;

  PnPipeBaseHelper() = default;
  virtual ~PnPipeBaseHelper() = default;

  // --- The centreline setters (PnPipeGeometry's, then onGeometryChanged on success). --
  virtual Oxad::ErrorStatus setLinePt1Pt2(const OxGePoint3d& start, const OxGePoint3d& end);
  virtual Oxad::ErrorStatus setCurvePt1Pt2Dir(const OxGePoint3d& start, const OxGePoint3d& end,
                                              const OxGeVector2d& endDirection);
  // Counter-clockwise unless the major arc is asked for the other way round: the
  // geometry's radius construction with its second flag false.
  virtual Oxad::ErrorStatus setCurvePt1Pt2RadiusGt180(const OxGePoint3d& start, const OxGePoint3d& end, double r,
                                                      bool greaterThan180);
  virtual Oxad::ErrorStatus setCurvePt1DirPt2(const OxGePoint3d& start, const OxGeVector2d& startDirection,
                                              const OxGePoint3d& end);
  virtual Oxad::ErrorStatus setCurvePt1Pt2Bulge(const OxGePoint3d& start, const OxGePoint3d& end, double bulge);
  virtual Oxad::ErrorStatus setCurveThreePts(const OxGePoint3d& start, const OxGePoint3d& middle,
                                             const OxGePoint3d& end);
  virtual Oxad::ErrorStatus setCurvePt1CenterPt2(const OxGePoint3d& start, const OxGePoint2d& center,
                                                 const OxGePoint3d& end, bool clockwise);

  // The point at a normalised parameter t (0 start, 1 end) for a section elevation kind
  // along a cut direction; the offset added to it, when asked for, in `offset`.
  virtual Oxad::ErrorStatus getPointAtParam(double t, OxGePoint3d& point, int sectionKind,
                                            const OxGeVector3d& cutDirection, OxGeVector3d* offset) const = 0;
  // Runs after every edit that changed the centreline.
  virtual void onGeometryChanged() = 0;

  // The nearest point of the profile path to `point`, distances taken perpendicular to
  // `direction` (3D distances for a zero direction). The start point unless a segment
  // gives a nearer one; a single segment is extended beyond the ends with `extend`. eOk.
  virtual Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, const OxGeVector3d& direction,
                                              OxGePoint3d& closest, bool extend) const;
  virtual Oxad::ErrorStatus getClosestPointTo(const OxGePoint3d& point, OxGePoint3d& closest, bool extend) const;

  // --- Plain accessors. -------------------------------------------------------------------
  std::uint32_t getEntityType() const { return m_entityType; }
  void setEntityType(std::uint32_t type) { m_entityType = type; }
  const OxGePoint3d& getStartPoint() const { return m_geometry.getStartPoint(); }
  const OxGePoint3d& getEndPoint() const { return m_geometry.getEndPoint(); }
  // False, `bulge` untouched, unless the entity type is curved (258).
  bool getBulge(double& bulge) const;
  // False unless the entity type is curved; then stores it and notifies.
  bool setBulge(double bulge);
  void getCircArc2d(OxGeCircArc2d& arc) const { m_geometry.getCircArc2d(arc); }
  Oxad::ErrorStatus getArc(OxDbArc& arc) const { return m_geometry.getArc(arc); }
  int numSegments() const { return m_geometry.numSegments(); }
  bool getSegment(int index, PnPipeProfileSegment& segment) const { return m_geometry.getSegment(index, segment); }
  // Notifies when it changed the first or the last segment.
  bool setSegment(int index, const PnPipeProfileSegment& segment);
  const PnPipeGeometry& geometry() const { return m_geometry; }

  // Moves one end. A straight pipe just places it; a curved pipe takes the arc through the
  // fixed end, the old arc's point half way in parameter between the fixed end and the
  // new point's projection on the old arc, and the new point. Nothing changes when the
  // new point projects onto the fixed end's parameter or the old arc cannot be had.
  void setStartPoint(const OxGePoint3d& point);
  void setEndPoint(const OxGePoint3d& point);
  // Replaces one end's elevation, its plan position kept.
  void setStartElevation(double elevation);
  void setEndElevation(double elevation);
  // eOk for a valid profile; otherwise eInvalidProfile, and with `repair` set the profile
  // is refitted from the end first (the flag stays set).
  Oxad::ErrorStatus validateProfile(bool& repair);

  // --- Closest points of one segment and of graded arcs. --------------------------------
  // Segment `index` of the profile path: eOutOfRange for an index outside the list; else
  // the answer of the arc or line it is.
  Oxad::ErrorStatus getClosestPointOnSegment(int index, const OxGePoint3d& point, const OxGeVector3d& direction,
                                             OxGePoint3d& closest, bool extend) const;
  // A plan arc carrying elevations a, b, c at its start, middle and end parameter. The
  // elevation at a parameter t comes from the line through (lo, a) and (hi, c) when b is
  // half way, else from the circle through the three in the (parameter, elevation) plane,
  // where it meets the vertical at t exactly once.
  //
  // Nearest in plan: eNoResult when the elevation curve gives no single value there.
  Oxad::ErrorStatus getPlanClosestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double b, double c,
                                                   const OxGePoint3d& point, OxGePoint3d& closest) const;
  // Nearest in 3D on a linear grade from a to c, by halving the parameter range. eOk.
  Oxad::ErrorStatus getNearestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double c,
                                               const OxGePoint3d& point, OxGePoint3d& closest) const;
  // Nearest as seen along `direction`, over ceil(100 / segment count) samples. eOk.
  Oxad::ErrorStatus getProjectedClosestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double b, double c,
                                                        const OxGePoint3d& point, const OxGeVector3d& direction,
                                                        OxGePoint3d& closest) const;
  // A linear grade from a to c: in plan for a vertical direction, by halving for none,
  // else by sampling.
  Oxad::ErrorStatus getClosestPointOnGradedArc(const OxGeCircArc2d& arc, double a, double c,
                                               const OxGePoint3d& point, const OxGeVector3d& direction,
                                               OxGePoint3d& closest) const;
  // The 3D arc through three points (the segment between the outer two when they are in
  // line): its closest point, or seen along a non-zero direction. eOk.
  static Oxad::ErrorStatus getClosestPointOnArc3d(const OxGePoint3d& start, const OxGePoint3d& middle,
                                                  const OxGePoint3d& end, const OxGePoint3d& point,
                                                  const OxGeVector3d& direction, OxGePoint3d& closest);
  // The line entity between two points (extended with `extend`): its answer.
  static Oxad::ErrorStatus getClosestPointOnLine3d(const OxGePoint3d& start, const OxGePoint3d& end,
                                                   const OxGePoint3d& point, const OxGeVector3d& direction,
                                                   OxGePoint3d& closest, bool extend);

protected:
  PnPipeGeometry& geometryForWrite() { return m_geometry; }

private:
  // Moves the end (atEnd) or the start to `point`, the other end fixed.
  void moveEnd(const OxGePoint3d& point, bool atEnd);
  // The share of the plan arc that segment `index` of `count` covers.
  static bool shareOfArc(const OxGeCircArc2d& arc, int index, int count, OxGeCircArc2d& share);

  std::uint32_t m_entityType = 0;
  PnPipeGeometry m_geometry;
};
