// PnStormSewerSettings.h — the file interpreter's storm-sewer analysis settings of a drawing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "siblings/PnFiRecordBytes.h"

// The settings every pipe network of a drawing is analysed with, kept once per drawing by
// its network catalog definition: 944 bytes (the 928-byte settings record and the
// interpreter's own tail), copied in and out whole. A new value holds the interpreter's
// initial settings.
class PnStormSewerSettings : public PnFiRecordBytes<944> {
public:
  // The return period in years, a 32-bit integer.
  static constexpr std::size_t kReturnPeriod = 8;
  // The settings flag byte.
  static constexpr std::size_t kSettingsFlag = 155;
  // Three texts of 128 UTF-16 code units, zero-terminated.
  static constexpr std::size_t kTextA = 156;
  static constexpr std::size_t kTextB = 412;
  static constexpr std::size_t kTextC = 668;
  static constexpr std::size_t kTextUnits = 128;

  PnStormSewerSettings();

  std::int32_t returnPeriod() const { return getInt32(kReturnPeriod); }
  void setReturnPeriod(std::int32_t years) { setInt32(kReturnPeriod, years); }
  std::uint8_t settingsFlag() const { return bytes()[kSettingsFlag]; }
  std::wstring textA() const { return getText(kTextA, kTextUnits); }
  std::wstring textB() const { return getText(kTextB, kTextUnits); }
  std::wstring textC() const { return getText(kTextC, kTextUnits); }
  void setTextA(const std::wstring& text) { setText(kTextA, kTextUnits, text); }
  void setTextB(const std::wstring& text) { setText(kTextB, kTextUnits, text); }
  void setTextC(const std::wstring& text) { setText(kTextC, kTextUnits, text); }
};
