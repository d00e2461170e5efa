// PnTrueSectionPartRecord.h — the true sections of one cut part, by section segment.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "ox/OxDbObjectId.h"
#include "sectionview/PnTrueSectionSegmentRecord.h"

// One record per segment index whose band cut the part, in ascending index order.
struct PnTrueSectionPartRecord {
  using SegmentMap = std::map<std::uint32_t, std::unique_ptr<PnTrueSectionSegmentRecord>>;
  SegmentMap segments;
  OxDbObjectId blockId;
};
