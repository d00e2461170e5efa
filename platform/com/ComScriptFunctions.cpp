// ComScriptFunctions.cpp — the built-in functions of the expression evaluator.
#include "com/ComScriptFunctions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "com/ComScriptOperators.h"
#include "com/ComVariantText.h"
#include "win/WinText.h"
#include "win/WinNoCase.h"

namespace {

// Pairs a name with its function id and the fewest and most arguments it takes.
struct NamedFunction {
  std::wstring_view name;
  ComScriptFunctions::Signature signature;
};

// Names must be in lower case, as find compares them exactly. A new entry also needs a case in
// call or textFunction: an id known to neither ends up in the Mid branch.
constexpr NamedFunction kFunctions[] = {
    {L"abs", {ComScriptFunction::eAbs, 1, 1}},     {L"sgn", {ComScriptFunction::eSgn, 1, 1}},
    {L"int", {ComScriptFunction::eInt, 1, 1}},     {L"fix", {ComScriptFunction::eFix, 1, 1}},
    {L"round", {ComScriptFunction::eRound, 1, 2}}, {L"sqr", {ComScriptFunction::eSqr, 1, 1}},
    {L"exp", {ComScriptFunction::eExp, 1, 1}},     {L"log", {ComScriptFunction::eLog, 1, 1}},
    {L"sin", {ComScriptFunction::eSin, 1, 1}},     {L"cos", {ComScriptFunction::eCos, 1, 1}},
    {L"tan", {ComScriptFunction::eTan, 1, 1}},     {L"atn", {ComScriptFunction::eAtn, 1, 1}},
    {L"cdbl", {ComScriptFunction::eCDbl, 1, 1}},   {L"cint", {ComScriptFunction::eCInt, 1, 1}},
    {L"clng", {ComScriptFunction::eCLng, 1, 1}},   {L"cbool", {ComScriptFunction::eCBool, 1, 1}},
    {L"cstr", {ComScriptFunction::eCStr, 1, 1}},   {L"len", {ComScriptFunction::eLen, 1, 1}},
    {L"left", {ComScriptFunction::eLeft, 2, 2}},   {L"right", {ComScriptFunction::eRight, 2, 2}},
    {L"mid", {ComScriptFunction::eMid, 2, 3}},     {L"ucase", {ComScriptFunction::eUCase, 1, 1}},
    {L"lcase", {ComScriptFunction::eLCase, 1, 1}}, {L"trim", {ComScriptFunction::eTrim, 1, 1}},
};

// Rounds to `digits` decimals, half to even. The scaled value is first taken
// to 15 significant digits, so a decimal tie that binary cannot hold exactly
// (2.675 is 2.67499999...) still counts as a tie.
double roundToDigits(double value, int digits) {
  // With very many digits the scale overflows to infinity; the scaled value is then infinite, or
  // NaN for zero, and the finiteness test below returns the value unchanged.
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  // Beyond 2^52 a double has no fraction left to round.
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0)
    return value;
  char buffer[64];
  // For 1.015 and 2 digits the product is 101.49999999999999, which prints as 101.5 at 15 digits.
  // That reads back as a true tie and rounds to the even 102, giving 1.02; without this step it
  // would give 1.01.
  std::to_chars_result printed =
      std::to_chars(buffer, buffer + sizeof buffer, scaled, std::chars_format::general, 15);
  // Starts as the unprinted value, so a failed read-back still leaves something sensible to round.
  double normalised = scaled;
  std::from_chars(buffer, printed.ptr, normalised);
  return ComVariant::roundHalfEven(normalised) / scale;
}

// A function of one number that keeps the operand's integer type.
template <typename F>
ComScriptError onNumber(const ComVariant& argument, ComVariant& out, F f) {
  ComScriptNumber number;
  ComScriptError error = ComScriptOperators::numberOf(argument, number);
  if (error != ComScriptError::eNone)
    return error;
  // The operand's rank is handed on with the new value, and makeNumber has the last word on the
  // outcome.
  return ComScriptOperators::makeNumber(number.rank, f(number.value), out);
}

// A real function of a real argument, defined where `inDomain` holds.
template <typename F, typename D>
ComScriptError onReal(const ComVariant& argument, ComVariant& out, F f, D inDomain) {
  ComScriptNumber number;
  ComScriptError error = ComScriptOperators::numberOf(argument, number);
  if (error != ComScriptError::eNone)
    return error;
  // Tested before f runs, so the square root and logarithm never see a value outside their domain.
  // NaN fails both of their comparisons and is refused too.
  if (!inDomain(number.value))
    return ComScriptError::eInvalidArgument;
  return ComScriptOperators::makeNumber(ComScriptNumber::eDouble, f(number.value), out);
}

bool anyReal(double) { return true; }

ComScriptError convert(const ComVariant& argument, ComVariant::Type target, ComVariant& out) {
  return ComScriptOperators::errorOf(argument.convertTo(target, out));
}

// A count or position argument: a Long that must be at least `minimum`.
ComScriptError countOf(const ComVariant& argument, std::int32_t minimum, std::size_t& out) {
  std::int32_t value = 0;
  ComScriptError error = ComScriptOperators::longOf(argument, value);
  if (error != ComScriptError::eNone)
    return error;
  // Callers pass a minimum of 0 or 1, so no negative value reaches the unsigned cast below.
  if (value < minimum)
    return ComScriptError::eInvalidArgument;
  out = static_cast<std::size_t>(value);
  return ComScriptError::eNone;
}

// Rounds to 0 digits when no second argument is given, so 2.5 becomes 2, the even neighbour. The
// digits are checked first: if both arguments are bad, the error of the second one is reported.
ComScriptError round(std::span<const ComVariant> arguments, ComVariant& out) {
  std::size_t digits = 0;
  if (arguments.size() > 1) {
    ComScriptError error = countOf(arguments[1], 0, digits);
    if (error != ComScriptError::eNone)
      return error;
  }
  ComScriptNumber number;
  ComScriptError error = ComScriptOperators::numberOf(arguments[0], number);
  if (error != ComScriptError::eNone)
    return error;
  // Integers have no decimals to round and keep their type, whatever the digits.
  if (number.rank != ComScriptNumber::eDouble)
    return ComScriptOperators::makeNumber(number.rank, number.value, out);
  // More digits than a double carries leave the value as it is.
  const int usedDigits = digits > 400 ? 400 : static_cast<int>(digits);
  return ComScriptOperators::makeNumber(number.rank, roundToDigits(number.value, usedDigits), out);
}

// Len, UCase, LCase and Trim return from their own case. Left, Right and Mid only work out a
// 0-based start and a length, and share the cut at the end.
ComScriptError textFunction(ComScriptFunction id, std::span<const ComVariant> arguments,
                            ComVariant& out) {
  std::wstring text;
  ComScriptError error = ComScriptOperators::textOf(arguments[0], text);
  if (error != ComScriptError::eNone)
    return error;
  std::size_t first = 0;
  std::size_t count = 0;
  switch (id) {
  case ComScriptFunction::eLen:
    out.setI4(static_cast<std::int32_t>(text.size()));
    return ComScriptError::eNone;
  case ComScriptFunction::eUCase:
    out.setText(winUpperCase(text));
    return ComScriptError::eNone;
  case ComScriptFunction::eLCase:
    out.setText(WinNoCase::lower(text));
    return ComScriptError::eNone;
  case ComScriptFunction::eTrim: {
    // Only spaces, as the language's own trim does; tabs stay.
    std::size_t begin = text.find_first_not_of(L' ');
    if (begin == std::wstring::npos) {
      out.setText(std::wstring());
      return ComScriptError::eNone;
    }
    // For two spaces, "ab" and one space, begin is 2 and the last non-space is at 3, so 3 + 1 - 2
    // = 2 characters are kept.
    out.setText(text.substr(begin, text.find_last_not_of(L' ') + 1 - begin));
    return ComScriptError::eNone;
  }
  case ComScriptFunction::eLeft:
    error = countOf(arguments[1], 0, count);
    break;
  case ComScriptFunction::eRight:
    error = countOf(arguments[1], 0, count);
    // The count is capped at the text's length so the subtraction cannot wrap below zero: the
    // right 2 of "abcd" start at 2, the right 9 at 0. If countOf failed, count is still 0 and the
    // error check below returns before the start is used.
    first = text.size() - std::min(count, text.size());
    break;
  default:  // eMid: a 1-based start, and a length that defaults to the rest
    error = countOf(arguments[1], 1, first);
    if (error != ComScriptError::eNone)
      return error;
    // From the 1-based start to an index: Mid("abcdef", 3, 2) has first = 2 and count = 2, which
    // gives "cd".
    --first;
    count = text.size();
    if (arguments.size() > 2)
      error = countOf(arguments[2], 0, count);
    break;
  }
  if (error != ComScriptError::eNone)
    return error;
  // A start past the end gives an empty text, where substr would throw. A count running past the
  // end needs no check, since substr stops at the end.
  out.setText(first >= text.size() ? std::wstring() : text.substr(first, count));
  return ComScriptError::eNone;
}

}  // namespace

// The caller must lower the case first. The pointer returned is into the static table and stays
// valid; null means the name is not a function here.
const ComScriptFunctions::Signature* ComScriptFunctions::find(std::wstring_view lowerCaseName) {
  for (const NamedFunction& f : kFunctions) {
    if (f.name == lowerCaseName)
      return &f.signature;
  }
  return nullptr;
}

// The argument count is not checked here. The caller must hold to the signature from find, because
// the first argument is read at once and Left, Right and Mid read the second without a test.
ComScriptError ComScriptFunctions::call(ComScriptFunction id, std::span<const ComVariant> arguments,
                                        ComVariant& out) {
  const ComVariant& x = arguments[0];
  switch (id) {
  case ComScriptFunction::eAbs:
    return onNumber(x, out, [](double v) { return std::fabs(v); });
  case ComScriptFunction::eSgn: {
    ComScriptNumber number;
    ComScriptError error = ComScriptOperators::numberOf(x, number);
    if (error == ComScriptError::eNone)
      out.setI2(static_cast<std::int16_t>(number.value > 0 ? 1 : (number.value < 0 ? -1 : 0)));
    return error;
  }
  // Int goes down and Fix goes towards zero, so they differ on negative fractions: -3.7 gives -4
  // with Int and -3 with Fix.
  case ComScriptFunction::eInt:
    return onNumber(x, out, [](double v) { return std::floor(v); });
  case ComScriptFunction::eFix:
    return onNumber(x, out, [](double v) { return std::trunc(v); });
  case ComScriptFunction::eRound:
    return round(arguments, out);
  case ComScriptFunction::eSqr:
    return onReal(x, out, [](double v) { return std::sqrt(v); }, [](double v) { return v >= 0; });
  case ComScriptFunction::eExp:
    return onReal(x, out, [](double v) { return std::exp(v); }, anyReal);
  case ComScriptFunction::eLog:
    return onReal(x, out, [](double v) { return std::log(v); }, [](double v) { return v > 0; });
  case ComScriptFunction::eSin:
    return onReal(x, out, [](double v) { return std::sin(v); }, anyReal);
  case ComScriptFunction::eCos:
    return onReal(x, out, [](double v) { return std::cos(v); }, anyReal);
  case ComScriptFunction::eTan:
    return onReal(x, out, [](double v) { return std::tan(v); }, anyReal);
  case ComScriptFunction::eAtn:
    return onReal(x, out, [](double v) { return std::atan(v); }, anyReal);
  case ComScriptFunction::eCDbl:
    return convert(x, ComVariant::eR8, out);
  case ComScriptFunction::eCInt:
    return convert(x, ComVariant::eI2, out);
  case ComScriptFunction::eCLng:
    return convert(x, ComVariant::eI4, out);
  case ComScriptFunction::eCBool:
    return convert(x, ComVariant::eBool, out);
  case ComScriptFunction::eCStr:
    return convert(x, ComVariant::eText, out);
  // The text functions land here.
  default:
    return textFunction(id, arguments, out);
  }
}
