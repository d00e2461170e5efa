// PnDispRepTDataInterferenceCSV.h — the per-object display data of interferences in view-relative sections.
#pragma once
#include <cstdint>

#include "ev/EvDispRepTData.h"
#include "frame/PnRuntimeClass.h"
#include "ox/OxGePoint2d.h"

class EvStreamOxad;
class PnDbInterference;
class PnDbInterferenceStyle;

// Cached by the section representation of interferences for each interference it draws:
// the draw context of prepare (points are converted into the section view through it), the
// plan ends of the section's cut line, the interference, its style (opened by prepare,
// closed by finish) and the model settings read of the style.
class PnDispRepTDataInterferenceCSV : public EvDispRepTData {
  PN_DECLARE_MEMBERS(PnDispRepTDataInterferenceCSV)
public:
  ~PnDispRepTDataInterferenceCSV() override;

  const EvStreamOxad* drawContext = nullptr;
  OxGePoint2d cutStart;
  OxGePoint2d cutEnd;
  const PnDbInterference* entity = nullptr;
  PnDbInterferenceStyle* style = nullptr;
  std::int32_t modelOptions = 0;
  std::int32_t sizeType = 1;
  std::int32_t sizeOptions = 0;
  double size = 5.0;

  // Closes the style when one is held.
  void releaseStyle();
};
