// ComVariantText.h — the text forms of numbers and truth values that variant conversions use.
#pragma once

#include <string>
#include <string_view>

#include "com/ComVariantStatus.h"

// Locale-independent text rules shared by the variant conversions and the
// script evaluator, so a number reads and prints the same way everywhere.
class ComVariantText {
public:
  // The text of a Double: 15 significant digits with trailing zeros dropped,
  // in scientific form ("1E-05", "1.5E+20") when the decimal exponent is below
  // -4 or at least 15; zero prints "0". False for a value that is not finite.
  static bool formatDouble(double value, std::wstring& out);
  // The same rule with 7 significant digits, for a Single.
  static bool formatSingle(float value, std::wstring& out);

  // A numeric text: blanks, an optional sign, digits with an optional decimal
  // point, an optional exponent, blanks. Anything else is a type mismatch; a
  // magnitude beyond a Double is an overflow (one below its range reads as 0).
  static ComVariantStatus parseNumber(std::wstring_view text, double& out);

  // "True" or "False" in any case, blanks around allowed.
  static bool parseBoolWord(std::wstring_view text, bool& out);

  static std::wstring_view trimBlanks(std::wstring_view text);
};
