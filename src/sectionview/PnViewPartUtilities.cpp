// PnViewPartUtilities.cpp — criterion records and the sub-entity services key of the view parts.
#include "sectionview/PnViewPartUtilities.h"

#include "parts/PnEntityOperations.h"

bool isSameCriterion(const PnViewPartCriterion& a, const PnViewPartCriterion& b) {
  if (a.kind != b.kind || a.selector != b.selector) return false;
  return a.selector == 0 ? a.first == b.first : a.second == b.second;
}

const std::wstring& getSubEntServicesTypeName() { return PnEntityOperations::subEntServicesTypeName(); }
