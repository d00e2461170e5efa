// PnDbGeo.h — a framework entity with geometry: networks, parts, labels, interference objects.
#pragma once
#include "ev/PnDbEntity.h"
#include "ox/OxGePoint3d.h"

class OxGeExtents3d;

// Entities whose implementation is a PnImpGeo by default; the split base runs the host's
// entity audit and then the implementation's, where the classes check their data.
class PnDbGeo : public PnDbEntity {
  OX_DECLARE_MEMBERS(PnDbGeo)
public:
  ~PnDbGeo() override = default;

  // The framework's placement of a geometric object: its location (insertion point) and
  // its rotation in radians about the Z axis, kept by the implementation (PnImpGeo). Reads
  // need read access and answer the origin and 0 without it; setting needs write access
  // and answers eNotApplicable for an object that is not placed by a point.
  OxGePoint3d getLocation() const;
  Oxad::ErrorStatus setLocation(const OxGePoint3d& location);
  double getRotation() const;
  Oxad::ErrorStatus setRotation(double rotation);
  // The framework's default extents of a placed object: the box of its location alone
  // (read access), for classes whose own extents cannot be had.
  Oxad::ErrorStatus getDefaultGeomExtents(OxGeExtents3d& extents) const;

protected:
  PnImpObj* newImplementation() const override;
};
