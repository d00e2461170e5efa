// OxDbHandle.h — the 64-bit handle that names an object within its drawing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Handles are given out in increasing order by a database and never reused; 0 is no handle.
class OxDbHandle {
public:
  // Every handle of a drawing is below this bound, which drawing files keep to as well: a
  // handle at or above it in a file is damage, and a drawing that reached it gives out no
  // more handles rather than wrapping round to ones it holds.
  static constexpr std::uint64_t kLimit = std::uint64_t{1} << 48;

  constexpr OxDbHandle() = default;
  constexpr explicit OxDbHandle(std::uint64_t value) : m_value(value) {}

  constexpr bool isNull() const { return m_value == 0; }
  constexpr std::uint64_t value() const { return m_value; }
  // Upper-case hexadecimal, as the host shows handles ("1A").
  std::wstring toString() const {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    if (m_value == 0) return L"0";
    std::wstring out;
    for (std::uint64_t v = m_value; v != 0; v >>= 4) out.insert(out.begin(), kDigits[v & 0xF]);
    return out;
  }

  constexpr bool operator==(const OxDbHandle&) const = default;
  constexpr auto operator<=>(const OxDbHandle&) const = default;

private:
  std::uint64_t m_value = 0;
};

template <>
struct std::hash<OxDbHandle> {
  std::size_t operator()(const OxDbHandle& h) const noexcept { return std::hash<std::uint64_t>()(h.value()); }
};
