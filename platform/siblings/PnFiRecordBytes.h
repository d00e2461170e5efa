// PnFiRecordBytes.h — the file interpreter's fixed records: values at byte offsets, little-endian.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

// A record of N bytes as the file interpreter writes it into its files and hands it to
// other modules: a plain byte array whose fields lie at fixed offsets, reals as IEEE
// doubles and integers as 32-bit two's complement, both little-endian whatever the host,
// and texts as zero-terminated UTF-16 in a fixed number of code units. A field that does
// not fit the record reads as zero and is not written.
template <std::size_t N>
class PnFiRecordBytes {
public:
  static constexpr std::size_t kSize = N;

  PnFiRecordBytes() { m_bytes.fill(0); }

  const std::array<std::uint8_t, N>& bytes() const { return m_bytes; }
  // Replaces the whole record by `size` bytes: false, nothing changed, unless size is N.
  bool setBytes(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size != N) return false;
    std::copy(data, data + N, m_bytes.begin());
    return true;
  }

  double getDouble(std::size_t offset) const { return std::bit_cast<double>(getUnsigned<std::uint64_t>(offset)); }
  void setDouble(std::size_t offset, double value) { setUnsigned(offset, std::bit_cast<std::uint64_t>(value)); }
  std::int32_t getInt32(std::size_t offset) const {
    return static_cast<std::int32_t>(getUnsigned<std::uint32_t>(offset));
  }
  void setInt32(std::size_t offset, std::int32_t value) { setUnsigned(offset, static_cast<std::uint32_t>(value)); }

  // The text of `units` code units at offset: up to the first zero unit, and never beyond
  // the field (a field without terminator gives its whole width).
  std::wstring getText(std::size_t offset, std::size_t units) const {
    std::wstring text;
    if (!fits(offset, 2 * units)) return text;
    for (std::size_t i = 0; i < units; ++i) {
      const std::uint16_t unit = static_cast<std::uint16_t>(m_bytes[offset + 2 * i] | (m_bytes[offset + 2 * i + 1] << 8));
      if (unit == 0) break;
      text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
  }
  // Stores at most units - 1 code units (characters beyond UTF-16's first plane and beyond
  // the width are left out) and zero-fills the rest of the field.
  void setText(std::size_t offset, std::size_t units, const std::wstring& text) {
    if (units == 0 || !fits(offset, 2 * units)) return;
    std::size_t written = 0;
    for (const wchar_t c : text) {
      if (written + 1 >= units) break;
      if (static_cast<std::uint32_t>(c) > 0xFFFF) continue;
      m_bytes[offset + 2 * written] = static_cast<std::uint8_t>(c & 0xFF);
      m_bytes[offset + 2 * written + 1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
      ++written;
    }
    std::fill(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + 2 * written),
              m_bytes.begin() + static_cast<std::ptrdiff_t>(offset + 2 * units), 0);
  }

  bool operator==(const PnFiRecordBytes&) const = default;

private:
  static bool fits(std::size_t offset, std::size_t width) { return offset <= N && width <= N - offset; }

  template <class U>
  U getUnsigned(std::size_t offset) const {
    if (!fits(offset, sizeof(U))) return 0;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(m_bytes[offset + i]) << (8 * i);
    return value;
  }
  template <class U>
  void setUnsigned(std::size_t offset, U value) {
    if (!fits(offset, sizeof(U))) return;
    for (std::size_t i = 0; i < sizeof(U); ++i) m_bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }

  std::array<std::uint8_t, N> m_bytes;
};
