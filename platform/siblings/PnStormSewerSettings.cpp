// PnStormSewerSettings.cpp — values by record offset, texts, the rainfall default, record and image.
#include "siblings/PnStormSewerSettings.h"

#include <algorithm>
#include <bit>

#include "siblings/PnFiRecordBytes.h"
#include "siblings/PnUtf16Text.h"

namespace {

using Type = PnStormSewerSettings::ValueType;

// Widths of the value types in the record.
constexpr std::size_t kDoubleBytes = 8;
constexpr std::size_t kInt32Bytes = 4;

}  // namespace

const std::vector<PnStormSewerSettings::ValueField>& PnStormSewerSettings::valueFields() {
  // Offsets are bytes into the value block and each value lies on a multiple of its width, which
  // leaves gaps such as bytes 12 to 15 after the 32-bit value at 8. The last byte, at 154, sets
  // kValuesSize to 155. Initial values are listed as doubles whatever their type and converted in
  // initialValues.
  static const std::vector<ValueField> fields = {
      {0, Type::eDouble, 0.0},    {8, Type::eInt32, 2},       {16, Type::eDouble, 4.0},  {24, Type::eByte, 0},
      {32, Type::eDouble, 3.0},   {40, Type::eDouble, 0.2},   {48, Type::eDouble, 10.0}, {56, Type::eDouble, 12.0},
      {64, Type::eDouble, 96.0},  {72, Type::eDouble, 0.012}, {80, Type::eByte, 1},      {81, Type::eByte, 1},
      {82, Type::eByte, 0},       {84, Type::eInt32, 0},      {88, Type::eByte, 0},      {96, Type::eDouble, 0.016},
      {104, Type::eDouble, 0.3},  {112, Type::eDouble, 0.2},  {120, Type::eDouble, 0.5}, {128, Type::eDouble, 0.9},
      {136, Type::eByte, 1},      {137, Type::eByte, 0},      {138, Type::eByte, 1},     {139, Type::eByte, 0},
      {144, Type::eDouble, 5.0},  {152, Type::eByte, 0},      {153, Type::eByte, 0},     {154, Type::eByte, 0},
  };
  return fields;
}

PnStormSewerSettings::Values PnStormSewerSettings::initialValues() {
  // Zeroed first, so the gaps between values hold the same bytes in every block; operator==
  // compares these bytes too.
  Values values{};
  for (const ValueField& field : valueFields()) {
    switch (field.type) {
      case Type::eDouble:
        // The bit pattern is stored, not a converted number: 4.0 at offset 16 is
        // 0x4010000000000000, so byte 23 holds 0x40 and byte 22 holds 0x10.
        PnFiByteFields::writeUnsigned(values.data(), values.size(), field.offset, kDoubleBytes,
                                      std::bit_cast<std::uint64_t>(field.initial));
        break;
      case Type::eInt32:
        // Goes through the signed type first, so that a negative initial value would keep its
        // two's complement form. The 2 at offset 8 becomes the bytes 2, 0, 0, 0.
        PnFiByteFields::writeUnsigned(values.data(), values.size(), field.offset, kInt32Bytes,
                                      static_cast<std::uint32_t>(static_cast<std::int32_t>(field.initial)));
        break;
      case Type::eByte: values[field.offset] = static_cast<std::uint8_t>(field.initial); break;
    }
  }
  return values;
}

const std::vector<std::wstring>& PnStormSewerSettings::defaultRainfallLines() {
  static const std::vector<std::wstring> lines = {
      L"0",
      L"\"IDF Curves\"",
      L"\"FHA\"",
      L"0,69.87033,0,79.25974,88.23514,102.6072,114.8193,127.1596",
      L"0,13.10001,0,14.60002,15.50002,16.50003,17.20003,17.80003",
      L"0,0.8658344,0,0.8369033,0.8279132,0.8217015,0.819854,0.818648",
      L"0,0,0,0,0,0,0,0",
      L"0,0,0,0",
      L"5.7,4,2.686,1.7",
      L"0,0,0,0",
      L"6.57732,4.6976,3.301556,2.1466",
      L"7.245359,5.2168,3.740692,2.4596",
      L"8.253059,5.9888,4.375514,2.9065",
      L"9.0486,6.596,4.871096,3.2542",
      L"9.84,7.2,5.364,3.6",
      L"\"sampleFHA.IDF\"",
      L"#FALSE#,\"\",\"\"",
      L"0,0,0,0",
      L"#FALSE#,\"\",\"\"",
      L"\"Number of Parcel lines = \",0",
      L"\"Number of Parcel circles = \",0",
      L"0,0,0,0",
  };
  return lines;
}

std::wstring PnStormSewerSettings::defaultRainfallText() {
  std::wstring text;
  // The last line gets its line feed too, so the text ends with one.
  for (const std::wstring& line : defaultRainfallLines()) text += line + L"\n";
  return text;
}

PnStormSewerSettings::PnStormSewerSettings() : m_values(initialValues()), m_rainfall(defaultRainfallText()) {}

void PnStormSewerSettings::clear() {
  m_values = initialValues();
  m_flag = 0;
  for (std::wstring& text : m_strings) text.clear();
  // Unlike the constructor, which fills in the default rainfall. A cleared object therefore
  // differs from a new one until resetRainfallText is called.
  m_rainfall.clear();
}

const PnStormSewerSettings::ValueField* PnStormSewerSettings::fieldAt(std::size_t offset, ValueType type) const {
  const auto& fields = valueFields();
  // Offset and type must both match: offset 8 asked for as a double finds nothing, nor does offset
  // 12 for any type. This lookup is also the bounds check of the getters and setters, since a
  // listed field lies wholly inside the block.
  const auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const ValueField& f) { return f.offset == offset && f.type == type; });
  return it == fields.end() ? nullptr : &*it;
}

bool PnStormSewerSettings::getDouble(std::size_t offset, double& value) const {
  if (fieldAt(offset, Type::eDouble) == nullptr) return false;
  value = std::bit_cast<double>(PnFiByteFields::readUnsigned(m_values.data(), kValuesSize, offset, kDoubleBytes));
  return true;
}

bool PnStormSewerSettings::setDouble(std::size_t offset, double value) {
  if (fieldAt(offset, Type::eDouble) == nullptr) return false;
  PnFiByteFields::writeUnsigned(m_values.data(), kValuesSize, offset, kDoubleBytes, std::bit_cast<std::uint64_t>(value));
  return true;
}

bool PnStormSewerSettings::getInt32(std::size_t offset, std::int32_t& value) const {
  if (fieldAt(offset, Type::eInt32) == nullptr) return false;
  // Narrowed to 32 bits before the sign is applied, so 0xFFFFFFFF reads as -1.
  value = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(PnFiByteFields::readUnsigned(m_values.data(), kValuesSize, offset, kInt32Bytes)));
  return true;
}

bool PnStormSewerSettings::setInt32(std::size_t offset, std::int32_t value) {
  if (fieldAt(offset, Type::eInt32) == nullptr) return false;
  PnFiByteFields::writeUnsigned(m_values.data(), kValuesSize, offset, kInt32Bytes, static_cast<std::uint32_t>(value));
  return true;
}

bool PnStormSewerSettings::getByte(std::size_t offset, std::uint8_t& value) const {
  if (fieldAt(offset, Type::eByte) == nullptr) return false;
  value = m_values[offset];
  return true;
}

bool PnStormSewerSettings::setByte(std::size_t offset, std::uint8_t value) {
  // The flag at offset 155 is not in the table and lies just past the value block, so it is
  // refused here and reached through setFlag.
  if (fieldAt(offset, Type::eByte) == nullptr) return false;
  m_values[offset] = value;
  return true;
}

std::int32_t PnStormSewerSettings::returnPeriod() const {
  // The 0 would come back only if the table no longer listed kReturnPeriod as a 32-bit value.
  std::int32_t years = 0;
  getInt32(kReturnPeriod, years);
  return years;
}

void PnStormSewerSettings::setReturnPeriod(std::int32_t years) { setInt32(kReturnPeriod, years); }

std::wstring PnStormSewerSettings::getString(std::size_t which) const {
  return which < kStringCount ? m_strings[which] : std::wstring();
}

void PnStormSewerSettings::setString(std::size_t which, const std::wstring& text) {
  if (which >= kStringCount) return;
  // The limit counts UTF-16 units, not wchar_t, because the record stores such units and a
  // character may need two. A text of 130 plain letters keeps 127, which leaves room for the
  // terminating zero in the 128-unit field.
  const std::u16string units = PnUtf16Text::cut(PnUtf16Text::encode(text), kMaxStringLength);
  m_strings[which] = PnUtf16Text::decode(units.data(), units.size());
}

PnStormSewerSettings::Record PnStormSewerSettings::toRecord() const {
  // Zeroed so that the bytes after the last text are defined: it starts at 668, takes 256 bytes
  // and ends before 924, while the record runs to 928.
  Record record{};
  std::copy(m_values.begin(), m_values.end(), record.begin());
  record[kFlagOffset] = m_flag;
  // Each text takes 128 units of two bytes, hence the offsets 156, 412 and 668.
  for (std::size_t i = 0; i < kStringCount; ++i)
    PnUtf16Text::writeField(record.data() + kStringOffsets[i], kStringUnits, m_strings[i]);
  return record;
}

void PnStormSewerSettings::fromRecord(const Record& record) {
  // The rainfall text is not part of the record, so the object keeps the one it has; whoever
  // stores the settings must carry that text separately.
  std::copy(record.begin(), record.begin() + kValuesSize, m_values.begin());
  m_flag = record[kFlagOffset];
  for (std::size_t i = 0; i < kStringCount; ++i)
    m_strings[i] = PnUtf16Text::readField(record.data() + kStringOffsets[i], kStringUnits, kMaxStringLength);
}

PnStormSewerSettings::Image PnStormSewerSettings::toImage() const {
  // The copy fills only the first 928 bytes, so the tail relies on this zeroing.
  Image image{};
  const Record record = toRecord();
  std::copy(record.begin(), record.end(), image.begin());
  return image;
}
