// OxGeInterval.cpp — bounds tests and even sampling of a parameter range.
#include "ox/OxGeInterval.h"

#include <algorithm>
#include <cmath>

// Tests, clamps, intersects and samples a closed range whose ends may be infinite. Intersection
// writes result only when it answers true, and sampling asks isBounded first, since an infinite
// end allows no equal steps.
bool OxGeInterval::isBounded() const { return std::isfinite(m_lower) && std::isfinite(m_upper); }

double OxGeInterval::clamp(double value) const { return std::clamp(value, m_lower, m_upper); }

bool OxGeInterval::intersectWith(const OxGeInterval& other, OxGeInterval& result, double slack) const {
  const double lower = std::max(m_lower, other.m_lower);
  const double upper = std::min(m_upper, other.m_upper);
  if (lower > upper + slack) return false;
  if (lower > upper) {
    // With slack 0.5, [0, 1] and [1.2, 2] give lower 1.2 and upper 1, so both ends of the result
    // become 1.1.
    const double touch = 0.5 * (lower + upper);
    result = OxGeInterval(touch, touch);
    return true;
  }
  result = OxGeInterval(lower, upper);
  return true;
}

std::vector<double> OxGeInterval::sampleParams(int count) const {
  std::vector<double> params;
  if (count < 1 || !isBounded()) return params;
  params.reserve(static_cast<std::size_t>(count));
  if (count == 1) {
    params.push_back(m_lower);
    return params;
  }
  // The loop stops one short of count; for [0, 10] and count 5 it adds 0, 2.5, 5 and 7.5.
  for (int i = 0; i + 1 < count; ++i) params.push_back(m_lower + length() * i / (count - 1));
  // The last one is exactly the upper end, free of rounding.
  params.push_back(m_upper);
  return params;
}
