// ComScriptParser.h — turns an expression text into a parsed expression.
#pragma once

#include <cstddef>
#include <span>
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

  // A place in a text where a value will stand (read during the parse only):
  // [position, position + length) of the text is replaced by `prefix` (lexed as text: a
  // sign, or a factor and an operator; it must not end in a character a number could
  // continue) followed by the value's literal.
  struct Slot {
    std::size_t position = 0;
    std::size_t length = 0;
    std::wstring_view prefix;
  };

  // Parses `text` with its slots (in order of position, not overlapping) into a program
  // that pushes the value of slot k where the literal would stand (ComScriptExpression's
  // evaluate with slots). The program is the one parse() makes of the text with each slot
  // replaced by its prefix and a literal of the value's type, provided the literal stands
  // alone: eSyntax when a slot lies inside a string literal, or borders on a letter, digit,
  // "_", "." or another slot (the spliced text would read differently). The text's length
  // is the caller's to check: the spliced text's, not this one's, is what counts.
  static ComScriptError parse(std::wstring_view text, std::span<const Slot> slots, ComScriptExpression& out);
};
