// PnFiRecordBytes.h — the file interpreter's fixed records: values at byte offsets, little-endian.
#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

// Field access on a plain byte array of `size` bytes, shared by every record length. A
// field that does not fit the array reads as zero and is not written.
class PnFiByteFields {
public:
  static std::uint64_t readUnsigned(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t width);
  static void writeUnsigned(std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t width,
                            std::uint64_t value);
  static std::wstring readText(const std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t units);
  static void writeText(std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t units,
                        const std::wstring& text);
};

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

  double getDouble(std::size_t offset) const {
    return std::bit_cast<double>(PnFiByteFields::readUnsigned(m_bytes.data(), N, offset, 8));
  }
  void setDouble(std::size_t offset, double value) {
    PnFiByteFields::writeUnsigned(m_bytes.data(), N, offset, 8, std::bit_cast<std::uint64_t>(value));
  }
  std::int32_t getInt32(std::size_t offset) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(PnFiByteFields::readUnsigned(m_bytes.data(), N, offset, 4)));
  }
  void setInt32(std::size_t offset, std::int32_t value) {
    PnFiByteFields::writeUnsigned(m_bytes.data(), N, offset, 4, static_cast<std::uint32_t>(value));
  }

  // The text of `units` code units at offset: up to the first zero unit, and never beyond
  // the field (a field without terminator gives its whole width).
  std::wstring getText(std::size_t offset, std::size_t units) const {
    return PnFiByteFields::readText(m_bytes.data(), N, offset, units);
  }
  // Stores at most units - 1 code units (a character beyond UTF-16's first plane takes two,
  // and is never cut in half) and zero-fills the rest of the field.
  void setText(std::size_t offset, std::size_t units, const std::wstring& text) {
    PnFiByteFields::writeText(m_bytes.data(), N, offset, units, text);
  }

  bool operator==(const PnFiRecordBytes&) const = default;

private:
  std::array<std::uint8_t, N> m_bytes;
};
