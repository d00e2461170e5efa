// PnStormSewerSettings.cpp — the interpreter's initial storm-sewer settings.
#include "siblings/PnStormSewerSettings.h"

#include <utility>

namespace {

// The initial values of the settings record, by offset (the rest is zero).
constexpr std::pair<std::size_t, double> kInitialReals[] = {
    {16, 4.0},  {32, 3.0},  {40, 0.2},  {48, 10.0}, {56, 12.0},  {64, 96.0},  {72, 0.012},
    {96, 0.016}, {104, 0.3}, {112, 0.2}, {120, 0.5}, {128, 0.9}, {144, 5.0},
};
constexpr std::pair<std::size_t, std::uint8_t> kInitialBytes[] = {{80, 1}, {81, 1}, {136, 1}, {138, 1}};
constexpr std::int32_t kInitialReturnPeriod = 2;

}  // namespace

PnStormSewerSettings::PnStormSewerSettings() {
  std::array<std::uint8_t, kSize> image = bytes();
  for (const auto& [offset, value] : kInitialBytes) image[offset] = value;
  setBytes(image.data(), image.size());
  for (const auto& [offset, value] : kInitialReals) setDouble(offset, value);
  setReturnPeriod(kInitialReturnPeriod);
}
