// WinGuid.h — 128-bit unique identifiers: creation, text form, comparison.
#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// A GUID with the layout of the Windows structure: a 32-bit and two 16-bit groups, then
// eight bytes; 16 bytes with no padding. toBytes/fromBytes give the in-memory order of that
// structure (the three first groups little-endian) on any host, for filing.
struct WinGuid {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  bool isNull() const;

  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex; without braces on request.
  std::wstring toString(bool withBraces = true) const;
  std::string toNarrowString(bool withBraces = true) const;
  // Accepts the 36-character form with or without surrounding braces, hex digits of either
  // case, nothing else (no blanks). On failure returns false and leaves `out` untouched.
  static bool parse(std::wstring_view text, WinGuid& out);
  static bool parse(std::string_view text, WinGuid& out);

  std::array<std::uint8_t, 16> toBytes() const;
  static WinGuid fromBytes(const std::array<std::uint8_t, 16>& bytes);

  friend bool operator==(const WinGuid& a, const WinGuid& b) { return a.compare(b) == 0; }
  // Orders by the groups in text order, so sorting by GUID equals sorting by its text.
  friend std::strong_ordering operator<=>(const WinGuid& a, const WinGuid& b) {
    return a.compare(b) <=> 0;
  }

private:
  int compare(const WinGuid& other) const;
};
static_assert(sizeof(WinGuid) == 16, "WinGuid must have the 16-byte Windows layout");

// Fills `guid` with a new random GUID from libuuid. On failure (only through the hook)
// `guid` is set to all zeros and false is returned, so a caller that ignores the result
// still holds the null GUID.
bool winCreateGuid(WinGuid& guid);

// Tests replace the generator: a hook returning false makes winCreateGuid fail; a hook may
// also fill the GUID itself for deterministic output. nullptr restores libuuid. Returns the
// previous hook.
using WinGuidGenerator = bool (*)(WinGuid& guid);
WinGuidGenerator winSetGuidGenerator(WinGuidGenerator generator);
