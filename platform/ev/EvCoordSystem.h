// EvCoordSystem.h — the framework's coordinate-system member: a matrix kept in step with an origin and axes.
#pragma once
#include "ox/OxGeMatrix3d.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// Objects that place something in the drawing keep its origin and axes and this
// matrix beside them; whoever changes the origin or an axis calls set() again, so the
// matrix never lags. The x direction derived from a z axis is one fixed rule used
// wherever a rotation about a normal is measured.
class EvCoordSystem {
public:
  EvCoordSystem() = default;

  // Local to world: (1, 0, 0) goes to origin + xAxis, and so on.
  const OxGeMatrix3d& matrix() const { return m_matrix; }
  void set(const OxGePoint3d& origin, const OxGeVector3d& xAxis, const OxGeVector3d& yAxis,
           const OxGeVector3d& zAxis) {
    m_matrix.setCoordSystem(origin, xAxis, yAxis, zAxis);
  }
  void setMatrix(const OxGeMatrix3d& matrix) { m_matrix = matrix; }
  void getCoordSystem(OxGePoint3d& origin, OxGeVector3d& xAxis, OxGeVector3d& yAxis, OxGeVector3d& zAxis) const {
    m_matrix.getCoordSystem(origin, xAxis, yAxis, zAxis);
  }
  // Applies a transformation after the current one.
  void transformBy(const OxGeMatrix3d& xform) { m_matrix.preMultBy(xform); }

  // The x direction of a plane with normal `zAxis` (the arbitrary-axis rule): for a
  // normal within 1/64 of the world Z axis in both x and y, Wy × N = (nz, 0, -nx),
  // otherwise Wz × N = (-ny, nx, 0); normalised. The zero vector for a zero normal.
  static OxGeVector3d arbitraryXAxis(const OxGeVector3d& zAxis);
  // The angle in [0, 2 pi) from arbitraryXAxis(zAxis) to xAxis, counter-clockwise about zAxis.
  static double rotationAbout(const OxGeVector3d& zAxis, const OxGeVector3d& xAxis);

private:
  OxGeMatrix3d m_matrix;
};
