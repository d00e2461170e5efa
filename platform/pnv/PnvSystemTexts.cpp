// PnvSystemTexts.cpp — texts the base module supplies for the network systems.
#include "pnv/PnvSystemTexts.h"

EvRmCString PnvSystemTexts::getSystemPrefix(std::uint32_t systemKey) {
  switch (systemKey) {
    case kGravitySystem: return L"Gravity_";
    case kPressureSystem: return L"Pressure_";
    default: return {};
  }
}
