// PnDbPipeAnchors.cpp — the pipe's label-anchor codes: location kinds and end parameters.
#include "pipe/PnDbPipe.h"

#include <initializer_list>

namespace {

// Each group holds the centreline code and then the codes of kinds 2 to 5: the generic
// codes, the start anchors and the end anchors.
constexpr std::uint32_t kGenericCentreline = 0x0800B174;
constexpr std::uint32_t kStartCentreline = 0x0800B630;
constexpr std::uint32_t kEndCentreline = 0x0800B635;

bool inGroup(std::uint32_t id, std::uint32_t first) { return id >= first && id <= first + 4; }

}  // namespace

bool PnDbPipe::getAnchorKind(std::uint32_t anchorId, int& kind) {
  for (const std::uint32_t first : {kGenericCentreline, kStartCentreline, kEndCentreline}) {
    if (inGroup(anchorId, first)) {
      kind = 1 + static_cast<int>(anchorId - first);
      return true;
    }
  }
  return false;
}

bool PnDbPipe::getAnchorParameter(std::int32_t anchorId, double& parameter) {
  const auto id = static_cast<std::uint32_t>(anchorId);
  if (!inGroup(id, kStartCentreline) && !inGroup(id, kEndCentreline)) return false;
  parameter = inGroup(id, kStartCentreline) ? 0.0 : 1.0;
  return true;
}
