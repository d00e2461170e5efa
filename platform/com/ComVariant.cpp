// ComVariant.cpp — VARIANT values and their conversions.
#include "com/ComVariant.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

#include "com/ComVariantText.h"

namespace {

// Builds, converts, compares and prints tagged values. A conversion between different types
// branches on the target: text and truth values have their own paths, while a numeric target first
// takes the source as a double and then fits it to the width asked for. In-place conversion and
// the truth test both go through convertTo, which reports failure by status and writes its result
// only once the conversion has succeeded. Reading and printing of real numbers is left to
// ComVariantText.
const std::wstring kNoText;

template <typename Int>
ComVariantStatus fitInteger(double value, Int& out) {
  // NaN must be caught here, because both range comparisons below would be false for it and the
  // cast would then be undefined.
  if (!std::isfinite(value))
    return ComVariantStatus::eOverflow;
  double rounded = ComVariant::roundHalfEven(value);
  // The range is tested after rounding. For a 2-byte target 32767.4 becomes 32767 and fits,
  // 32767.5 becomes 32768 and overflows, and -32768.5 becomes -32768 and fits.
  if (rounded < static_cast<double>(std::numeric_limits<Int>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<Int>::max()))
    return ComVariantStatus::eOverflow;
  out = static_cast<Int>(rounded);
  return ComVariantStatus::eOk;
}

// T is deduced from both the setter and the value, so the two must agree exactly.
template <typename T>
ComVariant made(void (ComVariant::*set)(T), T value) {
  ComVariant v;
  (v.*set)(std::move(value));
  return v;
}

}  // namespace

ComVariant ComVariant::fromI2(std::int16_t v) { return made(&ComVariant::setI2, v); }
ComVariant ComVariant::fromI4(std::int32_t v) { return made(&ComVariant::setI4, v); }
ComVariant ComVariant::fromInt(std::int32_t v) { return made(&ComVariant::setInt, v); }
ComVariant ComVariant::fromR4(float v) { return made(&ComVariant::setR4, v); }
ComVariant ComVariant::fromR8(double v) { return made(&ComVariant::setR8, v); }
ComVariant ComVariant::fromBool(bool v) { return made(&ComVariant::setBool, v); }
ComVariant ComVariant::fromText(std::wstring v) { return made(&ComVariant::setText, std::move(v)); }

bool ComVariant::isNumber() const {
  switch (m_type) {
  case eI2:
  case eI4:
  case eInt:
  case eR4:
  case eR8:
    return true;
  default:
    return false;
  }
}

// The text arrives by value, so passing this object's own text is fine: the copy exists before
// clear() empties the member.
void ComVariant::setText(std::wstring v) {
  clear();
  m_type = eText;
  m_text = std::move(v);
}

// Returns a reference, so the empty answer needs an object that outlives the call.
const std::wstring& ComVariant::text() const { return m_type == eText ? m_text : kNoText; }

// The floor keeps the fraction in [0, 1) for negative values too. On a tie the even neighbour
// wins: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3, which is odd, so it gives -2.
double ComVariant::roundHalfEven(double v) {
  double lower = std::floor(v);
  double fraction = v - lower;
  if (fraction > 0.5)
    return lower + 1.0;
  if (fraction < 0.5)
    return lower;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// Converts into a temporary, so a failed conversion cannot disturb the current value.
ComVariantStatus ComVariant::changeType(Type target) {
  if (target == m_type)
    return ComVariantStatus::eOk;
  ComVariant converted;
  ComVariantStatus status = convertTo(target, converted);
  if (comSucceeded(status))
    *this = std::move(converted);
  return status;
}

ComVariantStatus ComVariant::convertTo(Type target, ComVariant& out) const {
  if (target == m_type) {
    out = *this;
    return ComVariantStatus::eOk;
  }
  if (target == eEmpty) {
    out.clear();
    return ComVariantStatus::eOk;
  }

  if (target == eText) {
    std::wstring text;
    switch (m_type) {
    case eI2:
    case eI4:
    case eInt:
      // Integers of up to 32 bits pass through the double unchanged, and printing them as long
      // long avoids a decimal point or exponent.
      text = std::to_wstring(static_cast<long long>(numberAsDouble()));
      break;
    case eR4:
      if (!ComVariantText::formatSingle(m_r4, text))
        return ComVariantStatus::eOverflow;
      break;
    case eR8:
      if (!ComVariantText::formatDouble(m_r8, text))
        return ComVariantStatus::eOverflow;
      break;
    case eBool:
      text = m_i2 != kFalse ? L"True" : L"False";
      break;
    default:  // empty
      break;
    }
    out.setText(std::move(text));
    return ComVariantStatus::eOk;
  }

  if (target == eBool) {
    bool truth = false;
    // The words are tried before numbers, so "true" succeeds and "0.0" reads as false, while "abc"
    // fails both and returns the number parser's status.
    if (m_type == eText && !ComVariantText::parseBoolWord(m_text, truth)) {
      double number = 0;
      ComVariantStatus status = ComVariantText::parseNumber(m_text, number);
      if (!comSucceeded(status))
        return status;
      truth = number != 0;
    } else if (m_type != eText) {
      // Empty counts as 0 here and so becomes false.
      truth = numberAsDouble() != 0;
    }
    out.setBool(truth);
    return ComVariantStatus::eOk;
  }

  // A number: take the source as a double first. Every source integer fits
  // a double exactly, so nothing is lost on the way.
  double number = numberAsDouble();
  // numberAsDouble() gave 0 for a text, so the real number is parsed here.
  if (m_type == eText) {
    ComVariantStatus status = ComVariantText::parseNumber(m_text, number);
    if (!comSucceeded(status))
      return status;
  }
  switch (target) {
  case eI2: {
    std::int16_t v = 0;
    ComVariantStatus status = fitInteger(number, v);
    if (comSucceeded(status))
      out.setI2(v);
    return status;
  }
  // Both types share the same 32-bit range and differ only in the tag stored.
  case eI4:
  case eInt: {
    std::int32_t v = 0;
    ComVariantStatus status = fitInteger(number, v);
    if (!comSucceeded(status))
      return status;
    if (target == eI4)
      out.setI4(v);
    else
      out.setInt(v);
    return status;
  }
  case eR4:
    // Checked before the cast, since narrowing a finite double beyond the float range is
    // undefined.
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
      return ComVariantStatus::eOverflow;
    out.setR4(static_cast<float>(number));
    return ComVariantStatus::eOk;
  default:  // eR8
    out.setR8(number);
    return ComVariantStatus::eOk;
  }
}

bool ComVariant::toBool(bool& out, ComVariantStatus& status) const {
  ComVariant truth;
  status = convertTo(eBool, truth);
  if (!comSucceeded(status))
    return false;
  out = truth.isTrue();
  return true;
}

// No conversion takes place: an I4 of 5 and an Int of 5 are unequal.
bool ComVariant::operator==(const ComVariant& other) const {
  if (m_type != other.m_type)
    return false;
  switch (m_type) {
  case eEmpty:
    return true;
  case eI2:
  case eBool:
    return m_i2 == other.m_i2;
  case eI4:
  case eInt:
    return m_i4 == other.m_i4;
  case eR4:
    return m_r4 == other.m_r4;
  case eR8:
    return m_r8 == other.m_r8;
  default:
    return m_text == other.m_text;
  }
}

std::ostream& operator<<(std::ostream& os, const ComVariant& value) {
  // Indexed by the type tag, so the order must match the Type enumeration.
  static const char* const kNames[] = {"Empty", "I2", "I4", "Int", "R4", "R8", "Bool", "Text"};
  os << kNames[value.m_type];
  if (value.m_type == ComVariant::eEmpty)
    return os;
  os << '(';
  if (value.m_type == ComVariant::eText) {
    os << '"';
    // Characters outside printable ASCII show as "?", which keeps the narrow output readable but
    // not reversible.
    for (wchar_t c : value.m_text)
      os << (c >= 32 && c < 127 ? static_cast<char>(c) : '?');
    os << '"';
  } else if (value.m_type == ComVariant::eBool) {
    os << (value.m_i2 != ComVariant::kFalse ? "True" : "False");
  } else {
    os << value.numberAsDouble();
  }
  return os << ')';
}
