// ComScriptError.h — why the expression evaluator refused or failed a text.
#pragma once

#include <cstdint>

// The detail behind an evaluation error. The script host reports every one of
// them as one evaluation-error status and keeps the detail for diagnostics.
enum class ComScriptError : std::uint8_t {
  eNone,
  eSyntax,             // not one expression: a statement, a stray token, an unclosed text
  eUnknownFunction,    // a call of a function the evaluator does not offer
  eWrongArgumentCount,
  eTypeMismatch,       // an operand with no form in the type an operation needs
  eOverflow,
  eDivisionByZero,
  eInvalidArgument,    // outside a function's domain: Sqr(-1), Log(0), Left("a", -1)
  eTextTooLong,
  eNestingTooDeep,
};
