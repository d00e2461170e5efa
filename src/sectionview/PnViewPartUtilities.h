// PnViewPartUtilities.h — small operations the view parts share: criterion records and the sub-entity services key.
#pragma once
#include <cstdint>
#include <string>

// A criterion a view part is looked up by: a kind, a selector and two values, of which
// the selector picks the one that counts (0 the first, any other the second).
struct PnViewPartCriterion {
  std::uint32_t kind = 0;
  std::uint32_t selector = 0;
  double first = 0.0;
  double second = 0.0;
};

// Equal kinds and selectors and the selected value exactly equal; the other value is
// not compared.
bool isSameCriterion(const PnViewPartCriterion& a, const PnViewPartCriterion& b);

// The key the base module publishes its sub-entity services under, made once.
const std::wstring& getSubEntServicesTypeName();
