// WinGuid.cpp — GUID creation on libuuid and the braced text form.
#include "win/WinGuid.h"

#include <uuid/uuid.h>

#include <cstring>

namespace {

// Null selects generateWithLibuuid; winCreateGuid looks here on each call.
WinGuidGenerator g_generator = nullptr;

// libuuid hands out the 16 bytes in network order (RFC 4122): the first three groups
// big-endian, which is exactly how the text form reads them.
bool generateWithLibuuid(WinGuid& guid) {
  uuid_t raw;
  uuid_generate_random(raw);
  // Built by shifts, so the machine's byte order does not matter: bytes 12 34 56 78 give
  // 0x12345678, which formatText prints as "12345678".
  guid.Data1 = (std::uint32_t{raw[0]} << 24) | (std::uint32_t{raw[1]} << 16) |
               (std::uint32_t{raw[2]} << 8) | std::uint32_t{raw[3]};
  guid.Data2 = static_cast<std::uint16_t>((raw[4] << 8) | raw[5]);
  guid.Data3 = static_cast<std::uint16_t>((raw[6] << 8) | raw[7]);
  std::memcpy(guid.Data4, raw + 8, 8);
  return true;
}

// The value of a hex digit in either case, or -1, which makes parseText refuse the text.
int hexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The 32 hex digits of the text form, in text order.
template <typename Char>
bool parseText(std::basic_string_view<Char> text, WinGuid& out) {
  // Braces come as a pair or not at all: text with a single brace has 37 characters and fails the
  // length check below.
  if (text.size() == 38) {
    if (text.front() != Char('{') || text.back() != Char('}')) return false;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return false;
  std::uint8_t bytes[16] = {};
  std::size_t nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The dashes of the 8-4-4-4-12 grouping. The other 32 places are digits, which fill the 16
    // bytes exactly.
    const bool dashPlace = i == 8 || i == 13 || i == 18 || i == 23;
    if (dashPlace) {
      if (text[i] != Char('-')) return false;
      continue;
    }
    const int v = hexValue(static_cast<wchar_t>(text[i]));
    if (v < 0) return false;
    // The high digit comes first: for "A7" the byte is 0x0A after the first digit and 0xA7 after
    // the second.
    bytes[nibble / 2] = static_cast<std::uint8_t>((bytes[nibble / 2] << 4) | v);
    ++nibble;
  }
  WinGuid g;
  g.Data1 = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
            (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
  g.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  g.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(g.Data4, bytes + 8, 8);
  // Assigned only once the whole text has been accepted, so a refused text leaves `out` as it was.
  out = g;
  return true;
}

std::string formatText(const WinGuid& g, bool withBraces) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(38);
  if (withBraces) s.push_back('{');
  auto put = [&s](std::uint64_t value, int digits) {
    // Highest digit first with leading zeros kept: 0x2F in 4 digits gives "002F".
    for (int d = digits - 1; d >= 0; --d) s.push_back(kHex[(value >> (4 * d)) & 0xF]);
  };
  put(g.Data1, 8);
  s.push_back('-');
  put(g.Data2, 4);
  s.push_back('-');
  put(g.Data3, 4);
  s.push_back('-');
  put(g.Data4[0], 2);
  put(g.Data4[1], 2);
  s.push_back('-');
  for (int i = 2; i < 8; ++i) put(g.Data4[i], 2);
  if (withBraces) s.push_back('}');
  return s;
}

}  // namespace

bool WinGuid::isNull() const {
  if (Data1 != 0 || Data2 != 0 || Data3 != 0) return false;
  for (std::uint8_t b : Data4) {
    if (b != 0) return false;
  }
  return true;
}

std::string WinGuid::toNarrowString(bool withBraces) const { return formatText(*this, withBraces); }

std::wstring WinGuid::toString(bool withBraces) const {
  const std::string narrow = formatText(*this, withBraces);
  // The text is plain ASCII, so each character can be widened on its own.
  return std::wstring(narrow.begin(), narrow.end());
}

bool WinGuid::parse(std::wstring_view text, WinGuid& out) { return parseText(text, out); }
bool WinGuid::parse(std::string_view text, WinGuid& out) { return parseText(text, out); }

// The first three groups go out lowest byte first, unlike in the text form: Data1 0x12345678
// becomes 78 56 34 12. Data4 keeps its order. fromBytes must mirror this layout.
std::array<std::uint8_t, 16> WinGuid::toBytes() const {
  std::array<std::uint8_t, 16> b{};
  for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(Data1 >> (8 * i));
  for (int i = 0; i < 2; ++i) b[4 + i] = static_cast<std::uint8_t>(Data2 >> (8 * i));
  for (int i = 0; i < 2; ++i) b[6 + i] = static_cast<std::uint8_t>(Data3 >> (8 * i));
  std::memcpy(b.data() + 8, Data4, 8);
  return b;
}

WinGuid WinGuid::fromBytes(const std::array<std::uint8_t, 16>& b) {
  WinGuid g;
  for (int i = 0; i < 4; ++i) g.Data1 |= std::uint32_t{b[i]} << (8 * i);
  g.Data2 = static_cast<std::uint16_t>(b[4] | (b[5] << 8));
  g.Data3 = static_cast<std::uint16_t>(b[6] | (b[7] << 8));
  std::memcpy(g.Data4, b.data() + 8, 8);
  return g;
}

// Groups compare as numbers and Data4 as unsigned bytes, which gives the same order as the
// upper-case text. Only the sign of the result has meaning, since memcmp may return values other
// than -1 and 1.
int WinGuid::compare(const WinGuid& other) const {
  if (Data1 != other.Data1) return Data1 < other.Data1 ? -1 : 1;
  if (Data2 != other.Data2) return Data2 < other.Data2 ? -1 : 1;
  if (Data3 != other.Data3) return Data3 < other.Data3 ? -1 : 1;
  return std::memcmp(Data4, other.Data4, 8);
}

bool winCreateGuid(WinGuid& guid) {
  WinGuid fresh;
  const bool ok = g_generator ? g_generator(fresh) : generateWithLibuuid(fresh);
  // A failed generator leaves a null GUID in `guid`, not a partly filled one.
  guid = ok ? fresh : WinGuid{};
  return ok;
}

// The previous generator is returned so that a caller can put it back; passing null returns to
// libuuid.
WinGuidGenerator winSetGuidGenerator(WinGuidGenerator generator) {
  const WinGuidGenerator previous = g_generator;
  g_generator = generator;
  return previous;
}
