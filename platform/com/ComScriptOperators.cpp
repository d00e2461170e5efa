// ComScriptOperators.cpp — arithmetic, text, comparison and logic on variant values.
#include "com/ComScriptOperators.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "com/ComVariantText.h"

namespace {

using Rank = ComScriptNumber::Rank;

// Both limits of a 16-bit or 32-bit integer are exact in a double, so the comparison loses
// nothing. NaN and the infinities do not fit. A fraction inside the range does, so a caller that
// needs a whole number rounds first.
template <typename Int>
bool fits(double v) {
  return v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max();
}

bool fitsInt16(double v) { return fits<std::int16_t>(v); }
bool fitsInt32(double v) { return fits<std::int32_t>(v); }

// Reads both operands of a binary operator; the left one's failure wins.
template <typename Operand, typename Read>
ComScriptError readBoth(Read read, const ComVariant& left, const ComVariant& right, Operand& a,
                        Operand& b) {
  ComScriptError error = read(left, a);
  return error != ComScriptError::eNone ? error : read(right, b);
}

// A number rounded half to even into the Long range; integer ranks are kept.
ComScriptError integerOf(const ComVariant& value, ComScriptNumber& out) {
  ComScriptError error = ComScriptOperators::numberOf(value, out);
  if (error != ComScriptError::eNone)
    return error;
  if (out.rank != ComScriptNumber::eDouble)
    return ComScriptError::eNone;
  // Rounding comes before the range check: 2147483647.4 becomes 2147483647 and fits, while
  // 2147483647.5 goes to the even 2147483648 and overflows. Inside the range 2.5 gives 2 and 3.5
  // gives 4.
  double rounded = ComVariant::roundHalfEven(out.value);
  if (!std::isfinite(rounded) || !fitsInt32(rounded))
    return ComScriptError::eOverflow;
  // The rank drops from Double to Long, so integer division and logic on Double operands start
  // from a Long result.
  out = {ComScriptNumber::eLong, rounded};
  return ComScriptError::eNone;
}

// An operand of a logic operator: a truth value stays one, so two truth values
// give a truth value; anything else takes part as its integer bits.
struct LogicalOperand {
  bool isBool = false;
  Rank rank = ComScriptNumber::eInteger;
  std::int32_t bits = 0;
};

ComScriptError logicalOf(const ComVariant& value, LogicalOperand& out) {
  bool word = false;
  // Text that is no truth word goes on to integerOf, where it is read as a number or fails.
  if (value.type() == ComVariant::eBool ||
      (value.type() == ComVariant::eText && ComVariantText::parseBoolWord(value.text(), word))) {
    bool truth = value.type() == ComVariant::eBool ? value.isTrue() : word;
    // True has all bits set, so the bitwise operators serve truth values too. The Integer rank
    // lets the other operand decide the type: True And 6 gives the Integer 6.
    out = {true, ComScriptNumber::eInteger, truth ? -1 : 0};
    return ComScriptError::eNone;
  }
  ComScriptNumber number;
  ComScriptError error = integerOf(value, number);
  if (error != ComScriptError::eNone)
    return error;
  out = {false, number.rank, static_cast<std::int32_t>(number.value)};
  return ComScriptError::eNone;
}

ComScriptError logic(ComScriptOperator op, ComVariant& left, const ComVariant& right) {
  LogicalOperand a;
  LogicalOperand b;
  if (ComScriptError error = readBoth(logicalOf, left, right, a, b);
      error != ComScriptError::eNone)
    return error;
  std::int32_t bits = 0;
  switch (op) {
  case ComScriptOperator::eAnd:
    bits = a.bits & b.bits;
    break;
  case ComScriptOperator::eOr:
    bits = a.bits | b.bits;
    break;
  case ComScriptOperator::eXor:
    bits = a.bits ^ b.bits;
    break;
  case ComScriptOperator::eEqv:
    // Sets the bits in which both sides agree: 5 Eqv 3 is ~(5 ^ 3) = ~6 = -7.
    bits = ~(a.bits ^ b.bits);
    break;
  default:  // eImp
    // Clears a bit only where the left has it and the right does not: 5 Imp 3 is -6 | 3 = -5.
    bits = ~a.bits | b.bits;
    break;
  }
  // Both operands are 0 or -1 here, so the result is as well, and the test against 0 loses
  // nothing.
  if (a.isBool && b.isBool) {
    left.setBool(bits != 0);
    return ComScriptError::eNone;
  }
  // Bits of two Integer-range values stay in the Integer range.
  return ComScriptOperators::makeNumber(std::max(a.rank, b.rank), bits, left);
}

// -1, 0 or 1. Empty takes the other side's kind (0 or ""); a number is below
// any text.
int compare(const ComVariant& left, const ComVariant& right) {
  const bool leftText = left.type() == ComVariant::eText;
  const bool rightText = right.type() == ComVariant::eText;
  if (leftText || rightText) {
    // The library's compare promises only a sign, so the clamp brings it to -1, 0 or 1.
    if (leftText && rightText)
      return std::clamp(left.text().compare(right.text()), -1, 1);
    if (left.isEmpty())
      return right.text().empty() ? 0 : -1;
    if (right.isEmpty())
      return left.text().empty() ? 0 : 1;
    // Text is not read as a number here: "5" is greater than 10, and "5" = 5 is false.
    return leftText ? 1 : -1;
  }
  // Truth values take part as -1 and 0, so True is less than False.
  double a = left.numberAsDouble();
  double b = right.numberAsDouble();
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Turns the order from compare into the operator's answer. The default stands for eGreaterEqual
// because applyBinary sends only the six comparison operators here.
bool compareResult(ComScriptOperator op, int order) {
  switch (op) {
  case ComScriptOperator::eEqual:
    return order == 0;
  case ComScriptOperator::eNotEqual:
    return order != 0;
  case ComScriptOperator::eLess:
    return order < 0;
  case ComScriptOperator::eGreater:
    return order > 0;
  case ComScriptOperator::eLessEqual:
    return order <= 0;
  default:  // eGreaterEqual
    return order >= 0;
  }
}

ComScriptError integerDivision(ComScriptOperator op, ComVariant& left, const ComVariant& right) {
  ComScriptNumber a;
  ComScriptNumber b;
  if (ComScriptError error = readBoth(integerOf, left, right, a, b);
      error != ComScriptError::eNone)
    return error;
  if (b.value == 0)
    return ComScriptError::eDivisionByZero;
  // In 64 bits the Long minimum divided by -1 is simply 2147483648; in 32 bits that division would
  // be undefined behaviour.
  const auto x = static_cast<long long>(a.value);
  const auto y = static_cast<long long>(b.value);
  const long long r = op == ComScriptOperator::eMod ? x % y : x / y;
  const Rank rank = std::max(a.rank, b.rank);
  // Integer widens to Long; a Long result outside Long (the minimum divided
  // by -1) has nowhere to go.
  if (rank == ComScriptNumber::eLong && !fitsInt32(static_cast<double>(r)))
    return ComScriptError::eOverflow;
  return ComScriptOperators::makeNumber(rank, static_cast<double>(r), left);
}

ComScriptError arithmetic(ComScriptOperator op, ComVariant& left, const ComVariant& right) {
  ComScriptNumber a;
  ComScriptNumber b;
  if (ComScriptError error = readBoth(ComScriptOperators::numberOf, left, right, a, b);
      error != ComScriptError::eNone)
    return error;
  // Integer operands are at most 32 bits, so sums and products that still fit
  // a Long are exact in a double; larger ones become Double anyway.
  switch (op) {
  // The higher rank is the narrowest type allowed, and makeNumber widens from there: the Integers
  // 32767 + 1 give the Long 32768, the Long 2147483647 + 1 a Double.
  case ComScriptOperator::eAdd:
    return ComScriptOperators::makeNumber(std::max(a.rank, b.rank), a.value + b.value, left);
  case ComScriptOperator::eSubtract:
    return ComScriptOperators::makeNumber(std::max(a.rank, b.rank), a.value - b.value, left);
  case ComScriptOperator::eMultiply:
    return ComScriptOperators::makeNumber(std::max(a.rank, b.rank), a.value * b.value, left);
  case ComScriptOperator::eDivide:
    // Caught before dividing, since makeNumber would report the infinity of 1 / 0 and the NaN of 0
    // / 0 alike as overflow. Here 1 / 0 is a division by zero and 0 / 0 an overflow.
    if (b.value == 0)
      return a.value == 0 ? ComScriptError::eOverflow : ComScriptError::eDivisionByZero;
    return ComScriptOperators::makeNumber(ComScriptNumber::eDouble, a.value / b.value, left);
  default:  // ePower
    // The power would be infinite, which makeNumber would call an overflow. 0 ^ 0 passes and gives
    // 1.
    if (a.value == 0 && b.value < 0)
      return ComScriptError::eDivisionByZero;
    // A negative base has a real power only for a whole exponent: (-2) ^ 3 is -8, but (-8) ^ 0.5
    // is refused before std::pow returns NaN.
    if (a.value < 0 && b.value != std::trunc(b.value))
      return ComScriptError::eInvalidArgument;
    return ComScriptOperators::makeNumber(ComScriptNumber::eDouble, std::pow(a.value, b.value), left);
  }
}

ComScriptError concat(ComVariant& left, const ComVariant& right) {
  std::wstring a;
  std::wstring b;
  if (ComScriptError error = readBoth(ComScriptOperators::textOf, left, right, a, b);
      error != ComScriptError::eNone)
    return error;
  a += b;
  left.setText(std::move(a));
  return ComScriptError::eNone;
}

}  // namespace

// The operands are read into locals and `left` is written last, so on an error `left` still holds
// its old value.
ComScriptError ComScriptOperators::applyBinary(ComScriptOperator op, ComVariant& left,
                                               const ComVariant& right) {
  switch (op) {
  case ComScriptOperator::eAdd: {
    // "+" joins two texts, or a text and Empty; otherwise it adds numbers.
    const bool leftText = left.type() == ComVariant::eText;
    const bool rightText = right.type() == ComVariant::eText;
    // "5" + "1" joins to "51", while "5" + 1 goes to arithmetic and gives the Double 6. Two Empty
    // values are added as well and give the Integer 0.
    if ((leftText && (rightText || right.isEmpty())) || (rightText && left.isEmpty()))
      return concat(left, right);
    return arithmetic(op, left, right);
  }
  case ComScriptOperator::eSubtract:
  case ComScriptOperator::eMultiply:
  case ComScriptOperator::eDivide:
  case ComScriptOperator::ePower:
    return arithmetic(op, left, right);
  case ComScriptOperator::eIntegerDivide:
  case ComScriptOperator::eMod:
    return integerDivision(op, left, right);
  case ComScriptOperator::eConcat:
    return concat(left, right);
  case ComScriptOperator::eEqual:
  case ComScriptOperator::eNotEqual:
  case ComScriptOperator::eLess:
  case ComScriptOperator::eGreater:
  case ComScriptOperator::eLessEqual:
  case ComScriptOperator::eGreaterEqual:
    // A comparison has no failing case, as compare gives an order for any pair of types.
    left.setBool(compareResult(op, compare(left, right)));
    return ComScriptError::eNone;
  case ComScriptOperator::eAnd:
  case ComScriptOperator::eOr:
  case ComScriptOperator::eXor:
  case ComScriptOperator::eEqv:
  case ComScriptOperator::eImp:
    return logic(op, left, right);
  default:
    return ComScriptError::eSyntax;
  }
}

ComScriptError ComScriptOperators::applyUnary(ComScriptOperator op, ComVariant& value) {
  if (op == ComScriptOperator::eNegate) {
    ComScriptNumber number;
    ComScriptError error = numberOf(value, number);
    if (error != ComScriptError::eNone)
      return error;
    // Negation can widen: the Integer -32768 becomes the Long 32768. A truth value turns into a
    // number, so -True is 1.
    return makeNumber(number.rank, -number.value, value);
  }
  if (op != ComScriptOperator::eNot)
    return ComScriptError::eSyntax;
  LogicalOperand operand;
  ComScriptError error = logicalOf(value, operand);
  if (error != ComScriptError::eNone)
    return error;
  // A truth value is flipped as such, but a number has its bits inverted: Not 1 is -2, which is
  // not 0.
  if (operand.isBool) {
    value.setBool(operand.bits == 0);
    return ComScriptError::eNone;
  }
  return makeNumber(operand.rank, ~operand.bits, value);
}

ComScriptError ComScriptOperators::numberOf(const ComVariant& value, ComScriptNumber& out) {
  switch (value.type()) {
  case ComVariant::eEmpty:
  case ComVariant::eI2:
  case ComVariant::eBool:
    // Empty and truth values take the lowest rank, so they leave the result type to the other
    // operand.
    out = {ComScriptNumber::eInteger, value.numberAsDouble()};
    return ComScriptError::eNone;
  case ComVariant::eI4:
  case ComVariant::eInt:
    out = {ComScriptNumber::eLong, value.numberAsDouble()};
    return ComScriptError::eNone;
  case ComVariant::eR4:
  case ComVariant::eR8:
    out = {ComScriptNumber::eDouble, value.numberAsDouble()};
    return ComScriptError::eNone;
  default: {  // eText
    // A number in text counts as a Double even when it is whole, so "2" * 3 gives the Double 6.
    // `out` is untouched if the text cannot be read.
    double number = 0;
    ComScriptError error = errorOf(ComVariantText::parseNumber(value.text(), number));
    if (error == ComScriptError::eNone)
      out = {ComScriptNumber::eDouble, number};
    return error;
  }
  }
}

ComScriptError ComScriptOperators::makeNumber(ComScriptNumber::Rank rank, double value,
                                              ComVariant& out) {
  if (!std::isfinite(value))
    return ComScriptError::eOverflow;
  // An Integer that does not fit tries Long and then Double: 40000 becomes a Long, 3000000000 a
  // Double. With an integer rank the value must be whole, as the casts would drop a fraction. A
  // Double rank is not narrowed, so 6 / 3 stays the Double 2.
  if (rank == ComScriptNumber::eInteger && fitsInt16(value))
    out.setI2(static_cast<std::int16_t>(value));
  else if (rank != ComScriptNumber::eDouble && fitsInt32(value))
    out.setI4(static_cast<std::int32_t>(value));
  else
    out.setR8(value);
  return ComScriptError::eNone;
}

ComScriptError ComScriptOperators::longOf(const ComVariant& value, std::int32_t& out) {
  ComScriptNumber number;
  ComScriptError error = integerOf(value, number);
  // `out` is written only on success, so a caller must check the error before using it.
  if (error == ComScriptError::eNone)
    out = static_cast<std::int32_t>(number.value);
  return error;
}

ComScriptError ComScriptOperators::textOf(const ComVariant& value, std::wstring& out) {
  // Converts into a temporary, so `value` keeps its type and `out` its old text on failure.
  ComVariant text;
  ComScriptError error = errorOf(value.convertTo(ComVariant::eText, text));
  if (error == ComScriptError::eNone)
    out = text.text();
  return error;
}

ComScriptError ComScriptOperators::errorOf(ComVariantStatus status) {
  switch (status) {
  case ComVariantStatus::eOk:
    return ComScriptError::eNone;
  case ComVariantStatus::eOverflow:
    return ComScriptError::eOverflow;
  // Any status but success and overflow ends up as a type mismatch, so finer conversion failures
  // are not told apart.
  default:
    return ComScriptError::eTypeMismatch;
  }
}
