// PnSectionPartCut.h — the cut record of one pipe or structure in a section pipe network.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sectionview/PnSectionCutPoint.h"

// The record owns its cut points; an entry may be null (a record read from a drawing with
// a missing point).
struct PnSectionPartCut {
  static constexpr std::uint32_t kPipe = 1;
  static constexpr std::uint32_t kStructure = 2;

  std::uint32_t partKind = 0;
  double lowElevation = 0.0;
  double highElevation = 0.0;
  std::vector<std::unique_ptr<PnSectionCutPoint>> cutPoints;
};
