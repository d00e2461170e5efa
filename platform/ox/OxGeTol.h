// OxGeTol.h — geometric tolerances and the process-wide default.
#pragma once

// Two tolerances: equalPoint for distances between points, equalVector for
// comparisons of unit vectors and other dimensionless values.
class OxGeTol {
public:
  OxGeTol() = default;
  OxGeTol(double point, double vector) : m_equalPoint(point), m_equalVector(vector) {}
  double equalPoint() const { return m_equalPoint; }
  double equalVector() const { return m_equalVector; }
  void setEqualPoint(double v) { m_equalPoint = v; }
  void setEqualVector(double v) { m_equalVector = v; }

private:
  double m_equalPoint = 1e-10;
  double m_equalVector = 1e-12;
};

struct OxGeContext {
  // The global tolerance every comparison uses when none is given.
  static OxGeTol gTol;
};
