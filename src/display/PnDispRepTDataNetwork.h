// PnDispRepTDataNetwork.h — the per-object display data of networks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

// The cache the framework keeps for each network the representation draws; the
// framework fills and reads it, the module gives it its initial values.
class PnDispRepTDataNetwork : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataNetwork)
public:
  ~PnDispRepTDataNetwork() override = default;

  std::uint64_t words[8] = {};
  std::int32_t counts[4] = {1, 1, 1, 1};
  std::int32_t mode = 0x01000001;
  std::int16_t shortValue = 0;
  std::uint64_t handle = 0;
  double scale = 1.0;
  std::int32_t index = 0;
  std::wstring firstText;
  std::wstring secondText;
  double textHeight = 25.0;
  std::uint64_t styleWord = 0;
  double spacing = 5.0;
  std::int32_t precision = 4;
  std::uint64_t lastWords[2] = {};
  double width = 50.0;
  double height = 25.0;
  std::vector<std::uint64_t> firstList;
  std::vector<std::uint64_t> secondList;
  std::int16_t lastShort = 0;
  std::int32_t lastInt = 0;
};
