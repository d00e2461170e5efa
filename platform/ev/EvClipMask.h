// EvClipMask.h — the framework's clip object: a profile of closed rings and what it keeps.
#pragma once
#include <memory>

#include "ev/EvPlanOutline.h"

// Mode 0 hides what lies inside the rings (a structure masking a pipe), mode 1 keeps only
// what lies inside them (a graph item's rectangle). Pushed on a draw stream with
// EvStreamOxad::pushClipMask(profile, mode).
struct EvClipMask {
  static constexpr int kHideInside = 0;
  static constexpr int kKeepInside = 1;

  std::unique_ptr<EvPlanOutline> profile;
  int mode = kHideInside;
};
