// ComVariant.h — a VARIANT value: empty, integers, reals, a truth value or a text.
#pragma once

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <utility>

#include "com/ComVariantStatus.h"

// A self-describing value as script hosts and automation interfaces pass it.
// Conversions follow the automation rules: numbers convert among themselves
// (rounding half to even into integers; out of range is an overflow), to and
// from text by ComVariantText's rules, and a truth value is -1 or 0.
class ComVariant {
public:
  enum Type : std::uint8_t {
    eEmpty,
    eI2,    // 2-byte integer
    eI4,    // 4-byte integer
    eInt,   // machine integer (4 bytes here)
    eR4,    // 4-byte real
    eR8,    // 8-byte real
    eBool,  // truth value: -1 true, 0 false
    eText,  // wide text, may hold any character including 0
  };

  // The stored form of a truth value.
  static constexpr std::int16_t kTrue = -1;
  static constexpr std::int16_t kFalse = 0;

  ComVariant() = default;
  // Only a text value carries its text (every other value's is empty), so copies of
  // numbers copy no text.
  ComVariant(const ComVariant& other) : m_type(other.m_type) {
    copyValueBits(other);
    if (other.m_type == eText) m_text = other.m_text;
  }
  ComVariant(ComVariant&& other) noexcept : m_type(other.m_type), m_text(std::move(other.m_text)) {
    copyValueBits(other);
  }
  ComVariant& operator=(const ComVariant& other) {
    if (this == &other) return *this;
    m_type = other.m_type;
    copyValueBits(other);
    if (other.m_type == eText)
      m_text = other.m_text;
    else
      m_text.clear();
    return *this;
  }
  ComVariant& operator=(ComVariant&& other) noexcept {
    m_type = other.m_type;
    copyValueBits(other);
    m_text = std::move(other.m_text);
    return *this;
  }
  static ComVariant fromI2(std::int16_t v);
  static ComVariant fromI4(std::int32_t v);
  static ComVariant fromInt(std::int32_t v);
  static ComVariant fromR4(float v);
  static ComVariant fromR8(double v);
  static ComVariant fromBool(bool v);
  static ComVariant fromText(std::wstring v);

  Type type() const { return m_type; }
  bool isEmpty() const { return m_type == eEmpty; }
  // An integer or real of any width (a truth value is not a number here).
  bool isNumber() const;

  void clear() {
    m_type = eEmpty;
    m_r8 = 0.0;
    m_text.clear();
  }
  void setI2(std::int16_t v) {
    clear();
    m_type = eI2;
    m_i2 = v;
  }
  void setI4(std::int32_t v) {
    clear();
    m_type = eI4;
    m_i4 = v;
  }
  void setInt(std::int32_t v) {
    clear();
    m_type = eInt;
    m_i4 = v;
  }
  void setR4(float v) {
    clear();
    m_type = eR4;
    m_r4 = v;
  }
  void setR8(double v) {
    clear();
    m_type = eR8;
    m_r8 = v;
  }
  void setBool(bool v) {
    clear();
    m_type = eBool;
    m_i2 = v ? kTrue : kFalse;
  }
  void setText(std::wstring v);

  // Each accessor answers the stored value when the type matches, else 0,
  // false or an empty text: none reads another type's bits.
  std::int16_t i2() const { return m_type == eI2 ? m_i2 : 0; }
  std::int32_t i4() const { return m_type == eI4 ? m_i4 : 0; }
  std::int32_t machineInt() const { return m_type == eInt ? m_i4 : 0; }
  float r4() const { return m_type == eR4 ? m_r4 : 0.0f; }
  double r8() const { return m_type == eR8 ? m_r8 : 0.0; }
  std::int16_t boolValue() const { return m_type == eBool ? m_i2 : kFalse; }
  bool isTrue() const { return m_type == eBool && m_i2 != kFalse; }
  const std::wstring& text() const;

  // The numeric value of an integer, real or truth value (-1/0) as a double;
  // 0 for empty and text.
  double numberAsDouble() const {
    switch (m_type) {
    case eI2:
    case eBool:
      return m_i2;
    case eI4:
    case eInt:
      return m_i4;
    case eR4:
      return m_r4;
    case eR8:
      return m_r8;
    default:
      return 0.0;
    }
  }

  // Converts in place; on failure the value is left as it was.
  ComVariantStatus changeType(Type target);
  // The value converted into `out`, this one untouched.
  ComVariantStatus convertTo(Type target, ComVariant& out) const;

  // The value read as a truth value: a number is true when non-zero, a text
  // goes through the text-to-bool conversion, empty is false. Returns whether
  // that worked; `status` says why not.
  bool toBool(bool& out, ComVariantStatus& status) const;

  // Rounds half to even, as every conversion into an integer does.
  static double roundHalfEven(double v);

  bool operator==(const ComVariant& other) const;
  // A readable form for diagnostics and test messages: Double(8), Text("12").
  friend std::ostream& operator<<(std::ostream& os, const ComVariant& value);

private:
  // The number slot as it lies, whichever member holds the value.
  void copyValueBits(const ComVariant& other) { std::memcpy(&m_r8, &other.m_r8, sizeof m_r8); }

  Type m_type = eEmpty;
  union {
    std::int16_t m_i2;  // also the truth value
    std::int32_t m_i4;  // also the machine integer
    float m_r4;
    double m_r8 = 0.0;
  };
  std::wstring m_text;
};
