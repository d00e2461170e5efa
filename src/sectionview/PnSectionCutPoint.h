// PnSectionCutPoint.h — one point where a sample line's section cuts a pipe or structure.
#pragma once
#include <cstdint>

#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

// Where the cut lies in 3D and across the section. `crossingKind` is not filed: it reads
// 0 from a drawing until the next recompute.
struct PnSectionCutPoint {
  // How the section meets a pipe: across its centreline, or along it (one point, at the
  // pipe's middle). Structures keep kNone.
  static constexpr std::uint32_t kNone = 0;
  static constexpr std::uint32_t kCrossesCentreline = 2;
  static constexpr std::uint32_t kAlongPipe = 3;

  OxGePoint3d position;
  double station = 0.0;     // the sample line's signed offset of `position` (≤ 0 on the left)
  OxGeVector3d direction;   // the sample line's unit plan direction there
  std::uint32_t crossingKind = kNone;
};
