// PnFiRecordBytes.cpp — little-endian fields and bounded texts of the file interpreter's records.
#include "siblings/PnFiRecordBytes.h"

#include "siblings/PnUtf16Text.h"

namespace {

// Reads and writes numbers and UTF-16 texts at byte offsets within a record. Each call checks its
// field against the record's size first: one that does not fit reads as zero or empty and is not
// written. The check subtracts the offset instead of adding the width, so a huge value cannot wrap
// round and pass.
bool fits(std::size_t size, std::size_t offset, std::size_t width) { return offset <= size && width <= size - offset; }

}  // namespace

std::uint64_t PnFiByteFields::readUnsigned(const std::uint8_t* data, std::size_t size, std::size_t offset,
                                           std::size_t width) {
  // Past 8 bytes the shift would reach 64 bits, which is undefined.
  if (width > 8 || !fits(size, offset, width)) return 0;
  std::uint64_t value = 0;
  // The lowest byte comes first on any machine: bytes 0x34, 0x12 give 0x1234.
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
  return value;
}

void PnFiByteFields::writeUnsigned(std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t width,
                                   std::uint64_t value) {
  if (width > 8 || !fits(size, offset, width)) return;
  for (std::size_t i = 0; i < width; ++i) data[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::wstring PnFiByteFields::readText(const std::uint8_t* data, std::size_t size, std::size_t offset,
                                      std::size_t units) {
  // Bounding units by size / 2 first keeps 2 * units from overflowing.
  if (units > size / 2 || !fits(size, offset, 2 * units)) return std::wstring();
  return PnUtf16Text::readField(data + offset, units, units);
}

void PnFiByteFields::writeText(std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t units,
                               const std::wstring& text) {
  if (units == 0 || units > size / 2 || !fits(size, offset, 2 * units)) return;
  PnUtf16Text::writeField(data + offset, units, text);
}
