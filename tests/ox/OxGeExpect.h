// OxGeExpect.h — assertions for the geometry tests: points and vectors equal within a distance.
#pragma once
#include <gtest/gtest.h>

#include <sstream>

#include "ox/OxGePoint3d.h"

namespace oxge_test {

// Seventeen significant digits are enough to tell any two doubles apart, so a failure message
// still shows a miss near the default 1e-9, which the stream's usual six digits would round away.
inline std::string show(const OxGePoint2d& p) {
  std::ostringstream out;
  out.precision(17);
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}
inline std::string show(const OxGeVector2d& v) { return show(OxGePoint2d(v.x, v.y)); }
inline std::string show(const OxGePoint3d& p) {
  std::ostringstream out;
  out.precision(17);
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}
inline std::string show(const OxGeVector3d& v) { return show(OxGePoint3d(v.x, v.y, v.z)); }

// near picks gap and show by its type T, so a new type needs an overload of both before it can be
// compared.
inline double gap(const OxGePoint2d& a, const OxGePoint2d& b) { return a.distanceTo(b); }
inline double gap(const OxGeVector2d& a, const OxGeVector2d& b) { return (a - b).length(); }
inline double gap(const OxGePoint3d& a, const OxGePoint3d& b) { return a.distanceTo(b); }
inline double gap(const OxGeVector3d& a, const OxGeVector3d& b) { return (a - b).length(); }

// Use as EXPECT_TRUE(near(actual, expected)) or with an explicit distance.
template <class T>
::testing::AssertionResult near(const T& actual, const T& expected, double within = 1e-9) {
  // A gap of exactly the limit passes. A NaN gap fails the comparison and so is reported as a
  // failure.
  if (gap(actual, expected) <= within) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << show(actual) << " is not within " << within << " of " << show(expected);
}

}  // namespace oxge_test
