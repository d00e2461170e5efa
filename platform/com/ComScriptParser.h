// ComScriptParser.h — turns an expression text into a parsed expression.
#pragma once

#include <cstddef>
#include <string_view>

#include "com/ComScriptError.h"
#include "com/ComScriptExpression.h"

// Accepts exactly one expression of the restricted language: literals, names
// (each of which is Empty), operators and calls of the built-in functions.
// Statements, assignments and every other construct are syntax errors, and
// the text's length and nesting depth are bounded.
class ComScriptParser {
public:
  // The longest text accepted, in characters, blanks around it included.
  static constexpr std::size_t kMaxTextLength = 4096;
  // The deepest nesting of parentheses, calls and prefix operators.
  static constexpr int kMaxNesting = 64;

  // Parses `text` into `out`; on an error `out` is left empty.
  static ComScriptError parse(std::wstring_view text, ComScriptExpression& out);
};
