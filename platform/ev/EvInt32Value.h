// EvInt32Value.h — a signed 32-bit value as an object of its own.
#pragma once
#include <cstdint>

// The framework's boxed 32-bit value: attribute values and module constants that code
// compares against are held as one. Compares by value, also with a plain integer.
class EvInt32Value {
public:
  constexpr EvInt32Value() = default;
  explicit constexpr EvInt32Value(std::int32_t value) : m_value(value) {}

  constexpr std::int32_t value() const { return m_value; }
  void setValue(std::int32_t value) { m_value = value; }

  constexpr bool operator==(const EvInt32Value& o) const { return m_value == o.m_value; }
  constexpr bool operator==(std::int32_t value) const { return m_value == value; }

private:
  std::int32_t m_value = 0;
};
