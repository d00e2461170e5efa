// WinRegistryValue.cpp — encodings of string, number and list values.
#include "win/WinRegistryValue.h"

#include <cstring>

namespace {

void appendUnits(std::vector<std::uint8_t>& bytes, std::wstring_view text) {
  const std::size_t at = bytes.size();
  bytes.resize(at + text.size() * sizeof(wchar_t));
  // The guard avoids passing memcpy a null pointer, which an empty view may hold.
  if (!text.empty()) std::memcpy(bytes.data() + at, text.data(), text.size() * sizeof(wchar_t));
}

void appendZeroUnit(std::vector<std::uint8_t>& bytes) { bytes.resize(bytes.size() + sizeof(wchar_t), 0); }

// The division drops an incomplete last unit: with 4-byte units, 10 bytes give 2 units. Copying
// also avoids reading wchar_t through a byte buffer that may not be aligned for it.
std::wstring unitsOf(const std::vector<std::uint8_t>& bytes) {
  std::wstring units(bytes.size() / sizeof(wchar_t), L'\0');
  if (!units.empty()) std::memcpy(units.data(), bytes.data(), units.size() * sizeof(wchar_t));
  return units;
}

}  // namespace

WinRegistryValue WinRegistryValue::string(std::wstring_view text, std::uint32_t type) {
  std::vector<std::uint8_t> bytes;
  appendUnits(bytes, text);
  appendZeroUnit(bytes);
  return {type, std::move(bytes)};
}

WinRegistryValue WinRegistryValue::unterminatedString(std::wstring_view text, std::uint32_t type) {
  std::vector<std::uint8_t> bytes;
  appendUnits(bytes, text);
  return {type, std::move(bytes)};
}

WinRegistryValue WinRegistryValue::dword(std::uint32_t value) {
  std::vector<std::uint8_t> bytes(4);
  // Lowest byte first whatever the host's order: 0x0000002A is stored as 2A 00 00 00. asDword
  // reverses exactly this.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return {WinReg::eDword, std::move(bytes)};
}

WinRegistryValue WinRegistryValue::multiString(const std::vector<std::wstring>& items) {
  std::vector<std::uint8_t> bytes;
  for (const std::wstring& item : items) {
    // The items a, empty and b become a 0 b 0 0. Keeping the empty one would give a 0 0 b 0 0, and
    // a reader would stop before b.
    if (item.empty()) continue;
    appendUnits(bytes, item);
    appendZeroUnit(bytes);
  }
  // Closes the list after the last item's own zero.
  appendZeroUnit(bytes);
  return {WinReg::eMultiString, std::move(bytes)};
}

WinRegistryValue WinRegistryValue::binary(std::vector<std::uint8_t> bytes) {
  return {WinReg::eBinary, std::move(bytes)};
}

std::wstring WinRegistryValue::asString() const {
  std::wstring units = unitsOf(m_bytes);
  // Text after an embedded zero is cut off, and a value stored without a terminator is returned
  // whole.
  const std::size_t zero = units.find(L'\0');
  if (zero != std::wstring::npos) units.resize(zero);
  return units;
}

bool WinRegistryValue::asDword(std::uint32_t& out) const {
  if (m_bytes.size() != 4) return false;
  out = 0;
  // Widening to 32 bits before the shift keeps a top byte of 0x80 or more out of the sign bit of
  // an int.
  for (int i = 0; i < 4; ++i) out |= std::uint32_t{m_bytes[i]} << (8 * i);
  return true;
}

// For a 0 b 0 0 the items start at 0 and 2; at 4 the zero is found at once, which ends the list.
std::vector<std::wstring> WinRegistryValue::asMultiString() const {
  const std::wstring units = unitsOf(m_bytes);
  std::vector<std::wstring> items;
  std::size_t start = 0;
  while (start < units.size()) {
    const std::size_t zero = units.find(L'\0', start);
    // A last item without its zero runs to the end of the data; start then passes the size and the
    // loop stops.
    const std::size_t end = zero == std::wstring::npos ? units.size() : zero;
    if (end == start) break;  // an empty item is the end of the list
    items.emplace_back(units, start, end - start);
    start = end + 1;
  }
  return items;
}
