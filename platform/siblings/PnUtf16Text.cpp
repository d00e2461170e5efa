// PnUtf16Text.cpp — UTF-16LE code units of wide text.
#include "siblings/PnUtf16Text.h"

#include <algorithm>

namespace {

// Converts text between wide strings, UTF-16 units and little-endian bytes. Writing a field
// encodes the text, cuts it to the room left and stores it unit by unit; reading collects units up
// to a zero and decodes them. The functions share no state, and each takes its sizes in units
// except where it handles raw bytes.
bool isHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

char16_t unitAt(const std::uint8_t* bytes, std::size_t index) {
  // Shifts fix the byte order whatever the machine: bytes 3D D8 give 0xD83D.
  return static_cast<char16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

void putUnit(std::uint8_t* bytes, std::size_t index, char16_t unit) {
  bytes[2 * index] = static_cast<std::uint8_t>(unit & 0xFF);
  bytes[2 * index + 1] = static_cast<std::uint8_t>(unit >> 8);
}

}  // namespace

namespace PnUtf16Text {

std::u16string encode(const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code >= 0x10000 && code <= 0x10FFFF) {
      // U+1F600 leaves v = 0xF600: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200,
      // give 0xDE00.
      const std::uint32_t v = code - 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      units.push_back(code > 0x10FFFF ? u'\uFFFD' : static_cast<char16_t>(code));
    }
  }
  return units;
}

std::wstring decode(const char16_t* units, std::size_t count) {
  std::wstring text;
  text.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = units[i];
    if (isHigh(unit) && i + 1 < count && isLow(units[i + 1])) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      // The low half was used with its high half, so it must not be read again as an unpaired
      // unit.
      ++i;
    } else if (isHigh(unit) || isLow(unit)) {
      text.push_back(L'\uFFFD');
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

std::u16string cut(std::u16string units, std::size_t maxUnits) {
  if (units.size() <= maxUnits) return units;
  units.resize(maxUnits);
  // A high unit left at the end has lost its low half to the cut; the result is then one unit
  // shorter than maxUnits.
  if (!units.empty() && isHigh(units.back())) units.pop_back();
  return units;
}

void writeField(std::uint8_t* out, std::size_t fieldUnits, const std::wstring& text) {
  // Without this return, fieldUnits - 1 would wrap to a huge limit.
  if (fieldUnits == 0) return;
  const std::u16string units = cut(encode(text), fieldUnits - 1);
  std::fill(out, out + 2 * fieldUnits, std::uint8_t{0});
  for (std::size_t i = 0; i < units.size(); ++i) putUnit(out, i, units[i]);
}

std::wstring readField(const std::uint8_t* in, std::size_t fieldUnits, std::size_t maxUnits) {
  std::u16string units;
  const std::size_t limit = std::min(fieldUnits, maxUnits);
  for (std::size_t i = 0; i < limit; ++i) {
    const char16_t unit = unitAt(in, i);
    if (unit == 0) break;
    units.push_back(unit);
  }
  return decode(units.data(), units.size());
}

std::vector<std::uint8_t> toBytes(const std::u16string& units) {
  std::vector<std::uint8_t> bytes(2 * units.size());
  for (std::size_t i = 0; i < units.size(); ++i) putUnit(bytes.data(), i, units[i]);
  return bytes;
}

std::u16string fromBytes(const std::uint8_t* bytes, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) units[i] = unitAt(bytes, i);
  return units;
}

}  // namespace PnUtf16Text
