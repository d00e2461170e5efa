// PnPipeEndConnectionRequest.h — what to do with one end of a pipe: join a part or a pipe end, or move.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

struct PnPipeEndConnectionRequest {
  // 1 join the part, 2 (3) join the start (end) of the other pipe, 4 let the network join
  // the end at the point; anything else moves the end to the point.
  static constexpr std::uint32_t kToPart = 1;
  static constexpr std::uint32_t kToPipeStart = 2;
  static constexpr std::uint32_t kToPipeEnd = 3;
  static constexpr std::uint32_t kAtPoint = 4;

  std::uint32_t kind = 0;
  OxGePoint3d point;
  OxDbObjectId partId;
  OxDbObjectId otherPartId;
};
