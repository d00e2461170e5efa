// PnDispRepTDataInterference.h — the per-object display data of interferences.
#pragma once
#include <cstdint>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"

class PnDbInterference;
class PnDbInterferenceStyle;

// Cached by the plan-and-model and the profile representations of interferences for each
// interference they draw: the interference (open for read by the caller), its style
// (opened by prepare, closed by finish), which variant draws and the model settings
// prepare read of the style. The defaults stand while the style gives no value.
class PnDispRepTDataInterference : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataInterference)
public:
  static constexpr std::int32_t kDefaultSizeType = 1;
  static constexpr double kDefaultSize = 5.0;

  ~PnDispRepTDataInterference() override;

  // True: the plan variant (the style's plan components); false: the model variant.
  bool plan = false;
  const PnDbInterference* entity = nullptr;
  PnDbInterferenceStyle* style = nullptr;
  std::int32_t modelOptions = 0;
  std::int32_t sizeType = kDefaultSizeType;
  std::int32_t sizeOptions = 0;
  // The sphere diameter chosen by the size options.
  double size = kDefaultSize;

  // Closes the style when one is held.
  void releaseStyle();
};
