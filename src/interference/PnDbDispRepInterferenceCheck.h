// PnDbDispRepInterferenceCheck.h — the display representation of interference checks.
#pragma once
#include <cstdint>
#include <memory>

#include "display/PnDispRepFiling.h"
#include "ev/PnDbDispRep.h"
#include "frame/PnRuntimeClass.h"

// An interference check is never drawn: its interferences are. Prepare keeps the check in
// the record (3 for another entity), draw answers false and records nothing. Stored in
// drawings as "PN_DISP_REP_INTERFERENCE_CHECK".
class PnDbDispRepInterferenceCheck : public PnDbDispRep {
  PN_DECLARE_MEMBERS(PnDbDispRepInterferenceCheck)
  PN_DECLARE_OBJECT_VERSION()
public:
  static constexpr std::int16_t kOldestVersion = 127;

  ~PnDbDispRepInterferenceCheck() override = default;

  std::unique_ptr<EvDispRepTData> createData() const override;
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool drawsProductObjects() const override { return true; }

  PN_DECLARE_DISP_REP_FILING()
};
