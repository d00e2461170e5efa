// OxGeInterval.h — a parameter range of a curve, possibly unbounded.
#pragma once
#include <limits>
#include <vector>

// A closed range [lower, upper] of reals; an end at infinity leaves that side unbounded.
class OxGeInterval {
 public:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();

  constexpr OxGeInterval() = default;  // unbounded both ways
  constexpr OxGeInterval(double lower, double upper) : m_lower(lower), m_upper(upper) {}

  // The range between a and b, in either order.
  static OxGeInterval spanning(double a, double b) {
    return a <= b ? OxGeInterval(a, b) : OxGeInterval(b, a);
  }

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  bool isBounded() const;
  double length() const { return m_upper - m_lower; }
  // Inside, or at most slack beyond an end.
  bool contains(double value, double slack = 0.0) const {
    return value >= m_lower - slack && value <= m_upper + slack;
  }
  double clamp(double value) const;
  double midValue() const { return 0.5 * (m_lower + m_upper); }
  // The common part of both ranges into result. Ranges apart by at most slack touch: their
  // common part is then the single value between them.
  bool intersectWith(const OxGeInterval& other, OxGeInterval& result, double slack = 0.0) const;
  // count values at equal steps from the lower to the upper end, both included (one value: the
  // lower end); none for an unbounded range or a count below 1.
  std::vector<double> sampleParams(int count) const;

 private:
  double m_lower = -kInfinity;
  double m_upper = kInfinity;
};
