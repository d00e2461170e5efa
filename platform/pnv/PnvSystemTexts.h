// PnvSystemTexts.h — texts the base module supplies for the network systems.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

// The network systems are keyed as the System vocabulary keys them: 1 gravity, 2 pressure.
class PnvSystemTexts {
public:
  static constexpr std::uint32_t kGravitySystem = 1;
  static constexpr std::uint32_t kPressureSystem = 2;

  // The prefix that names attributes of a system's catalog fields; empty for other keys.
  static EvRmCString getSystemPrefix(std::uint32_t systemKey);
};
