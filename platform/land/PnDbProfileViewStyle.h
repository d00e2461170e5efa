// PnDbProfileViewStyle.h — the land module's style of profile views.
#pragma once
#include <cstdint>

#include "land/PnDbStyle.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// How a profile view is drawn: its options (the vertical exaggeration, the direction of
// its graph, the values its bands read) are attributes of the style's bin.
class PnDbProfileViewStyle : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbProfileViewStyle)
public:
  static constexpr std::uint32_t kVerticalExaggerationAttr = 0x02016001;
  // Set when the view's graph runs from right to left (boolean).
  static constexpr std::uint32_t kRightToLeftAttr = 0x03019001;
  // The value the pipe-network band hands its pipe items.
  static constexpr std::uint32_t kBandValueAttr = 0x02016015;

  static OxRxObject* create() { return new PnDbProfileViewStyle; }
  // The drawing's view style of that exaggeration and direction, kept in its named
  // objects and made on first request (how views are given a style here); null when the
  // drawing refuses it.
  static OxDbObjectId obtain(OxDbDatabase* db, double verticalExaggeration, bool rightToLeft);
  PnDbProfileViewStyle() = default;
  ~PnDbProfileViewStyle() override = default;
};
