// PnvHashAccumulator.cpp — FNV-1a over the values' bytes.
#include "pnv/PnvHashAccumulator.h"

#include <cstring>

#include "ox/OxGePoint3d.h"

namespace {

// The standard 64-bit FNV parameters; changing either one changes every hash value.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

}  // namespace

// The announced count is hashed first but not compared with the number of values added later.
void PnvHashAccumulator::start(std::uint64_t count) {
  m_value = kOffsetBasis;
  m_added = 0;
  addBytes(&count, sizeof count);
}

void PnvHashAccumulator::addBytes(const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    m_value ^= p[i];
    m_value *= kPrime;
  }
}

void PnvHashAccumulator::addReal(double value) {
  // Negative zero compares equal to 0.0, so it is replaced before its differing sign bit is
  // hashed.
  if (value == 0.0) value = 0.0;  // one form of zero
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  addBytes(&bits, sizeof bits);
  ++m_added;
}

// Counts as three values in count().
void PnvHashAccumulator::addPoint(const OxGePoint3d& point) {
  addReal(point.x);
  addReal(point.y);
  addReal(point.z);
}

void PnvHashAccumulator::addText(const std::wstring& text) {
  const std::uint64_t length = text.size();
  // The length goes first so that "ab","c" and "a","bc" feed different bytes.
  addBytes(&length, sizeof length);
  for (const wchar_t c : text) {
    // Widened so that each wchar_t feeds four bytes whatever its size on the platform.
    const std::uint32_t code = static_cast<std::uint32_t>(c);
    addBytes(&code, sizeof code);
  }
  ++m_added;
}
