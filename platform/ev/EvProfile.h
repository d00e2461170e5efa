// EvProfile.h — the framework's planar profile: closed rings that carry cross-sections and outlines.
#pragma once
#include <memory>
#include <vector>

#include "ev/EvProfileRing.h"
#include "ox/OxGeExtents2d.h"
#include "solid/GkiPlanarOffset.h"

class EvCurveSet;
class OxGeCurve2d;
class OxGeMatrix2d;
class OxGeMatrix3d;

// A set of closed rings in one plane (a pipe's cross-section with its wall, a footprint
// in plan), copied deeply. Operations that make a profile hand out a new object that the
// caller owns, or null when no profile follows from their input.
class EvProfile {
public:
  EvProfile() = default;

  int ringCount() const { return static_cast<int>(m_rings.size()); }
  const EvProfileRing& ringAt(int index) const { return m_rings.at(static_cast<std::size_t>(index)); }
  bool isEmpty() const { return m_rings.empty(); }
  void addRing(EvProfileRing ring) { m_rings.push_back(std::move(ring)); }
  // Appends copies of the other profile's rings.
  void addRings(const EvProfile& other);
  // The box around every ring; invalid for an empty profile.
  OxGeExtents2d extents() const;
  // Rigid motions, mirrorings and uniform scalings in the profile's plane (the plane part
  // of a 3D matrix).
  void transformBy(const OxGeMatrix2d& xform);
  void transformBy(const OxGeMatrix3d& xform);

  // The rings as the modeler takes planar loops, in order.
  std::vector<GkiPlanarLoop> toPlanarLoops() const;
  // A new profile whose rings bound the regions of this one grown outward by `distance`
  // (0 gives a copy); null for a negative distance or rings the modeler cannot offset.
  std::unique_ptr<EvProfile> offset(double distance) const;
  // A new profile closed from the curves (plane segments and circular arcs, in any
  // direction): each ring is taken from the curves in the order given, the next curve
  // being the first remaining one that meets the ring's open end (turned round when it
  // meets it with its end). The curves are the profile's to free. Null when a curve is of
  // another kind or a ring does not close.
  static std::unique_ptr<EvProfile> buildClosed(std::vector<std::unique_ptr<OxGeCurve2d>> curves);
  // The profile of a shape whose curves lie in planes parallel to XY: its lines, arcs and
  // circles seen from above, closed as buildClosed does. Null for another kind of curve,
  // an arc out of such a plane or rings that do not close.
  static std::unique_ptr<EvProfile> fromCurveSet(const EvCurveSet& shape);

private:
  std::vector<EvProfileRing> m_rings;
};
