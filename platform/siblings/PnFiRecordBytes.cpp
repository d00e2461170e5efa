// PnFiRecordBytes.cpp — little-endian fields and bounded texts of the file interpreter's records.
#include "siblings/PnFiRecordBytes.h"

namespace {

bool fits(std::size_t size, std::size_t offset, std::size_t width) { return offset <= size && width <= size - offset; }

}  // namespace

std::uint64_t PnFiByteFields::readUnsigned(const std::uint8_t* data, std::size_t size, std::size_t offset,
                                           std::size_t width) {
  if (width > 8 || !fits(size, offset, width)) return 0;
  std::uint64_t value = 0;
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
  std::wstring text;
  if (units > size / 2 || !fits(size, offset, 2 * units)) return text;
  for (std::size_t i = 0; i < units; ++i) {
    const auto unit = static_cast<std::uint16_t>(readUnsigned(data, size, offset + 2 * i, 2));
    if (unit == 0) break;
    text.push_back(static_cast<wchar_t>(unit));
  }
  return text;
}

void PnFiByteFields::writeText(std::uint8_t* data, std::size_t size, std::size_t offset, std::size_t units,
                               const std::wstring& text) {
  if (units == 0 || units > size / 2 || !fits(size, offset, 2 * units)) return;
  std::size_t written = 0;
  for (const wchar_t c : text) {
    if (written + 1 >= units) break;
    if (static_cast<std::uint32_t>(c) > 0xFFFF) continue;
    writeUnsigned(data, size, offset + 2 * written, 2, static_cast<std::uint32_t>(c));
    ++written;
  }
  for (std::size_t i = written; i < units; ++i) writeUnsigned(data, size, offset + 2 * i, 2, 0);
}
