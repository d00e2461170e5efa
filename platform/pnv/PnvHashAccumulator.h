// PnvHashAccumulator.h — the base module's 64-bit hash over points, reals and texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class OxGePoint3d;

// Folds a sequence of values into one 64-bit value (FNV-1a over their bytes): the same
// values in the same order give the same value in every process, any change of a value
// or of the order very likely another. Reals are taken by their bits, with -0.0 as 0.0.
class PnvHashAccumulator {
public:
  // Starts over with the number of values to come.
  void start(std::uint64_t count);
  void addPoint(const OxGePoint3d& point);
  void addReal(double value);
  void addText(const std::wstring& text);
  std::uint64_t value() const { return m_value; }
  std::uint64_t count() const { return m_added; }

private:
  void addBytes(const void* bytes, std::size_t size);

  std::uint64_t m_value = 0;
  std::uint64_t m_added = 0;
};
