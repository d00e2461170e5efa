// PnLegacyLabelPlacement.h — how a label made from an old record's label item takes the item's placement.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"

class PnDbFeatureLabel;
class PnLandLegacyItem;

// Old pipe and structure records kept their plan labels as land-module items inside the
// record; the labels made from them take the item's values through the item's bin.
class PnLegacyLabelPlacement {
public:
  static constexpr std::uint32_t kStyleAttr = 0x1000B400;
  static constexpr std::uint32_t kDraggedAttr = 0x0300B213;
  static constexpr std::uint32_t kDraggedLocationAttr = 0x0800B212;
  static constexpr std::uint32_t kOffsetAttr = 0x0900B208;
  static constexpr std::uint32_t kLegacyOptionAttr = 0x0300B04F;
  static constexpr std::uint32_t kReferenceAlignmentAttr = 0x1005C10D;

  // The item's style; null when it holds none.
  static OxDbObjectId styleOf(const PnLandLegacyItem& item);
  // The offset (not dragged) or the dragged location; with `withLegacyOption` the land
  // module's option operation when the item sets it; then the reference alignment.
  // Values the item does not hold leave the label's own.
  static void apply(PnDbFeatureLabel& label, const PnLandLegacyItem& item, bool withLegacyOption);
};
