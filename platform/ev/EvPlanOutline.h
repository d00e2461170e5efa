// EvPlanOutline.h — the framework's 2D plan outline: closed rings, copied, assigned and filed as an owned sub-object.
#pragma once
#include <memory>
#include <vector>

#include "ev/EvPlanRing.h"
#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;
class OxGeMatrix2d;
class OxGeMatrix3d;

// What an object covers in plan, as the rings drawn along +Z trace it. Owners keep it
// by value or as an owned sub-object: filed inside the owner's record with its class
// name first, so a reader meets either nothing (no outline) or an outline of this class.
class EvPlanOutline {
public:
  static constexpr const wchar_t* kClassName = L"EvPlanOutline";

  EvPlanOutline() = default;
  explicit EvPlanOutline(std::vector<EvPlanRing> rings) : m_rings(std::move(rings)) {}

  const std::vector<EvPlanRing>& rings() const { return m_rings; }
  void appendRing(EvPlanRing ring) { m_rings.push_back(std::move(ring)); }
  void clear() { m_rings.clear(); }
  bool isEmpty() const { return m_rings.empty(); }
  // Some ring encloses something.
  bool isUsable() const;
  // Takes the other outline's rings (the framework's assignment of an outline's content).
  void assign(const EvPlanOutline& other) { m_rings = other.m_rings; }
  std::unique_ptr<EvPlanOutline> copy() const { return std::make_unique<EvPlanOutline>(*this); }
  void transformBy(const OxGeMatrix2d& xform);
  void transformBy(const OxGeMatrix3d& xform);
  // Appends copies of the other outline's rings.
  void appendRings(const EvPlanOutline& other);
  // Appends the rectangle of width w (along x) and height h (along y) centred on `base`
  // and turned by `rotation` (radians, counter-clockwise) about it: (w, h, 0, (0, -h/2))
  // hangs below the origin, its top edge centred there.
  void addRectangle(double w, double h, double rotation, const OxGePoint2d& base);
  // The box around every ring; invalid for an empty outline.
  OxGeExtents2d extents() const;
  // The outline covering what either covers: the rings' regions united within the
  // tolerance (arcs followed by straight pieces at most `maxAngle` radians apart). Rings
  // that enclose nothing are dropped.
  EvPlanOutline unite(const EvPlanOutline& other, double tolerance, double maxAngle = 0.05) const;
  // The outline covering what this covers and the other does not (holes as further rings,
  // drawn even-odd), as unite builds its regions.
  EvPlanOutline subtract(const EvPlanOutline& other, double tolerance, double maxAngle = 0.05) const;

  bool operator==(const EvPlanOutline&) const = default;

  // The owned sub-object inside an owner's record: the class name (empty for none), then
  // the ring count and each ring's vertices.
  static Oxad::ErrorStatus writeOwned(OxDbDwgFiler* filer, const EvPlanOutline* outline);
  // Reads what writeOwned wrote into `outline` (null for none). Counts are checked against
  // the data left before anything is made; another class name is a filer error. On any
  // error `outline` is left as it was.
  static Oxad::ErrorStatus readOwned(OxDbDwgFiler* filer, std::unique_ptr<EvPlanOutline>& outline);

private:
  std::vector<EvPlanRing> m_rings;
};
