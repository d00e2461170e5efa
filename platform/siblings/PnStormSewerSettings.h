// PnStormSewerSettings.h — the file-interpreter module's storm-sewer analysis settings.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The settings a storm-sewer analysis file is read and written with, kept once per
// drawing by its network catalog definition (every pipe network of the drawing is
// analysed with them): numeric values, a flag byte, three texts of up to 127 characters
// (A, B, C) and a rainfall (IDF) text of any length. The numeric values are kept as the
// settings record holds them: a block of little-endian values at fixed offsets
// (valueFields lists them with their initial values); the record (928 bytes) is the form
// drawings carry, the memory image (944 bytes) begins with it.
class PnStormSewerSettings {
public:
  enum class ValueType { eDouble, eInt32, eByte };
  struct ValueField {
    std::size_t offset;
    ValueType type;
    double initial;
  };

  static constexpr std::size_t kValuesSize = 155;
  // The return period in years, the 32-bit value pipes read and write.
  static constexpr std::size_t kReturnPeriod = 8;
  static constexpr std::size_t kFlagOffset = 155;
  static constexpr std::size_t kStringCount = 3;
  static constexpr std::size_t kStringOffsets[kStringCount] = {156, 412, 668};
  // Units of each text field, its terminating zero included.
  static constexpr std::size_t kStringUnits = 128;
  static constexpr std::size_t kMaxStringLength = kStringUnits - 1;
  static constexpr std::size_t kRecordSize = 928;
  static constexpr std::size_t kImageSize = 944;
  using Values = std::array<std::uint8_t, kValuesSize>;
  using Record = std::array<std::uint8_t, kRecordSize>;
  using Image = std::array<std::uint8_t, kImageSize>;

  // The values of the record, in offset order.
  static const std::vector<ValueField>& valueFields();
  // The value block holding every initial value.
  static Values initialValues();
  // The 22 lines of the default rainfall text, and that text (each line followed by a
  // line feed).
  static const std::vector<std::wstring>& defaultRainfallLines();
  static std::wstring defaultRainfallText();

  // Initial values, flag 0, empty texts and the default rainfall text.
  PnStormSewerSettings();

  // Initial values, flag 0 and every text empty (the rainfall text too).
  void clear();

  const Values& values() const { return m_values; }
  void setValues(const Values& values) { m_values = values; }
  // A value by its record offset; false (nothing read or changed) for an offset that
  // holds no value of that type.
  bool getDouble(std::size_t offset, double& value) const;
  bool setDouble(std::size_t offset, double value);
  bool getInt32(std::size_t offset, std::int32_t& value) const;
  bool setInt32(std::size_t offset, std::int32_t value);
  bool getByte(std::size_t offset, std::uint8_t& value) const;
  bool setByte(std::size_t offset, std::uint8_t value);

  // The return period (the value at kReturnPeriod).
  std::int32_t returnPeriod() const;
  void setReturnPeriod(std::int32_t years);

  std::uint8_t getFlag() const { return m_flag; }
  void setFlag(std::uint8_t flag) { m_flag = flag; }

  // Texts A (0), B (1) and C (2); a longer text is cut to 127 characters; an index
  // outside 0 to 2 reads empty and changes nothing.
  std::wstring getString(std::size_t which) const;
  void setString(std::size_t which, const std::wstring& text);
  std::wstring getStringA() const { return getString(0); }
  void setStringA(const std::wstring& text) { setString(0, text); }
  std::wstring getStringB() const { return getString(1); }
  void setStringB(const std::wstring& text) { setString(1, text); }
  std::wstring getStringC() const { return getString(2); }
  void setStringC(const std::wstring& text) { setString(2, text); }

  const std::wstring& getRainfallText() const { return m_rainfall; }
  void setRainfallText(std::wstring text) { m_rainfall = std::move(text); }
  void resetRainfallText() { m_rainfall = defaultRainfallText(); }

  // The record: the values, the flag at kFlagOffset, the three texts (zero-terminated
  // UTF-16LE), zeros elsewhere.
  Record toRecord() const;
  // Takes values, flag and texts from a record.
  void fromRecord(const Record& record);
  // The memory image: the record, then 16 bytes of zeros.
  Image toImage() const;

  friend bool operator==(const PnStormSewerSettings&, const PnStormSewerSettings&) = default;

private:
  const ValueField* fieldAt(std::size_t offset, ValueType type) const;

  Values m_values;
  std::uint8_t m_flag = 0;
  std::array<std::wstring, kStringCount> m_strings;
  std::wstring m_rainfall;
};
