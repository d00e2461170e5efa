// ComScriptOperators.h — the expression language's operators on variant values.
#pragma once

#include <cstdint>
#include <string>

#include "com/ComScriptError.h"
#include "com/ComVariant.h"

enum class ComScriptOperator : std::uint8_t {
  ePower,
  eMultiply,
  eDivide,
  eIntegerDivide,
  eMod,
  eAdd,
  eSubtract,
  eConcat,
  eEqual,
  eNotEqual,
  eLess,
  eGreater,
  eLessEqual,
  eGreaterEqual,
  eAnd,
  eOr,
  eXor,
  eEqv,
  eImp,
  // Unary.
  eNegate,
  eNot,
};

// A numeric operand: its value (exact for the integer ranks) and the narrowest
// type it came in, which sets the result type of integer arithmetic.
struct ComScriptNumber {
  enum Rank : std::uint8_t { eInteger, eLong, eDouble };
  Rank rank = eInteger;
  double value = 0.0;
};

// Operator semantics: Integer and Long arithmetic widens on overflow
// (Integer to Long to Double), "/" and "^" give Double, "\" and Mod round their
// operands half to even first, comparisons give a truth value, logic operators
// are bitwise on numbers. Empty counts as 0 or "", a truth value as -1 or 0.
// Numbers compare below texts; texts compare by character code.
class ComScriptOperators {
public:
  // left := left <op> right.
  static ComScriptError applyBinary(ComScriptOperator op, ComVariant& left, const ComVariant& right);
  // value := <op> value.
  static ComScriptError applyUnary(ComScriptOperator op, ComVariant& value);

  // Conversions shared with the built-in functions.
  static ComScriptError numberOf(const ComVariant& value, ComScriptNumber& out);
  // The narrowest type of at least `rank` that holds `value`; a non-finite
  // value is an overflow.
  static ComScriptError makeNumber(ComScriptNumber::Rank rank, double value, ComVariant& out);
  // Rounded half to even into a Long.
  static ComScriptError longOf(const ComVariant& value, std::int32_t& out);
  static ComScriptError textOf(const ComVariant& value, std::wstring& out);
  static ComScriptError errorOf(ComVariantStatus status);
};
