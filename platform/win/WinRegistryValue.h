// WinRegistryValue.h — one registry value: a type tag and the bytes as stored.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win/WinRegTypes.h"

// The stored form of a value is its raw bytes, exactly what a query returns. Strings are
// wchar_t units (4 bytes each on Linux), so a terminated string of n characters holds
// (n + 1) * sizeof(wchar_t) bytes. The factories build the usual encodings; the readers
// decode any bytes without reading past them.
class WinRegistryValue {
public:
  WinRegistryValue() = default;
  WinRegistryValue(std::uint32_t type, std::vector<std::uint8_t> bytes)
      : m_type(type), m_bytes(std::move(bytes)) {}

  // With the terminating zero counted in the size.
  static WinRegistryValue string(std::wstring_view text, std::uint32_t type = WinReg::eString);
  // Exactly the characters given, no terminator.
  static WinRegistryValue unterminatedString(std::wstring_view text, std::uint32_t type = WinReg::eString);
  static WinRegistryValue dword(std::uint32_t value);
  // Empty strings cannot be held by the encoding (an empty item ends the list), so they are
  // left out; an empty list is a single zero.
  static WinRegistryValue multiString(const std::vector<std::wstring>& items);
  static WinRegistryValue binary(std::vector<std::uint8_t> bytes);

  std::uint32_t type() const { return m_type; }
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(m_bytes.size()); }

  // The whole wchar_t units of the bytes, up to the first zero or the stored length,
  // whatever the type; trailing bytes short of a unit are ignored.
  std::wstring asString() const;
  // True for a 4-byte value of any type.
  bool asDword(std::uint32_t& out) const;
  // The items up to the first empty one (the end of the list) or the stored length.
  std::vector<std::wstring> asMultiString() const;

  friend bool operator==(const WinRegistryValue&, const WinRegistryValue&) = default;

private:
  std::uint32_t m_type = WinReg::eNone;
  std::vector<std::uint8_t> m_bytes;
};
