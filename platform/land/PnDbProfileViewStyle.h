// PnDbProfileViewStyle.h — the land module's style of profile views.
#pragma once
#include <cstdint>

#include "land/PnDbStyle.h"

// How a profile view is drawn: its options (the vertical exaggeration, the values its
// bands read) are attributes of the style's bin.
class PnDbProfileViewStyle : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbProfileViewStyle)
public:
  static constexpr std::uint32_t kVerticalExaggerationAttr = 0x02016001;
  // The value the pipe-network band hands its pipe items.
  static constexpr std::uint32_t kBandValueAttr = 0x02016015;

  static OxRxObject* create() { return new PnDbProfileViewStyle; }
  PnDbProfileViewStyle() = default;
  ~PnDbProfileViewStyle() override = default;
};
