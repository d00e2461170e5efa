// ComScriptParser.cpp — lexing and precedence parsing of expression texts.
#include "com/ComScriptParser.h"

#include <cwctype>
#include <string>
#include <utility>

#include "com/ComVariantText.h"
#include "win/WinNoCase.h"

namespace {

enum class Kind : std::uint8_t {
  eEnd,
  eConstant,   // a number, a text, True, False or Empty
  eName,
  eOperator,   // a binary operator, or "+" and "-" in prefix position
  eNot,
  eLeftParen,
  eRightParen,
  eComma,
  eReserved,   // a word of the language's statements, or a value it has and we do not
  eSlot,       // where a slot's value stands
};

struct Token {
  Kind kind = Kind::eEnd;
  ComScriptOperator op = ComScriptOperator::eAdd;
  ComVariant value;
  std::wstring name;  // eName: in lower case
  std::uint32_t slot = 0;  // eSlot
};

struct Keyword {
  std::wstring_view word;
  Kind kind;
  ComScriptOperator op;
};

constexpr Keyword kKeywords[] = {
    {L"mod", Kind::eOperator, ComScriptOperator::eMod},
    {L"and", Kind::eOperator, ComScriptOperator::eAnd},
    {L"or", Kind::eOperator, ComScriptOperator::eOr},
    {L"xor", Kind::eOperator, ComScriptOperator::eXor},
    {L"eqv", Kind::eOperator, ComScriptOperator::eEqv},
    {L"imp", Kind::eOperator, ComScriptOperator::eImp},
    {L"not", Kind::eNot, ComScriptOperator::eNot},
};

// Words that open or belong to statements, plus values and operators on
// objects the evaluator does not have. As a name each is a syntax error, so a
// statement never passes for an expression with Empty in it.
constexpr std::wstring_view kReserved[] = {
    L"call",   L"case",   L"class",    L"const",  L"dim",      L"do",      L"each",   L"else",
    L"elseif", L"end",    L"erase",    L"error",  L"exit",     L"explicit", L"for",   L"function",
    L"get",    L"goto",   L"if",       L"in",     L"is",       L"let",     L"loop",   L"me",
    L"new",    L"next",   L"nothing",  L"null",   L"on",       L"option",  L"preserve", L"private",
    L"property", L"public", L"randomize", L"redim", L"rem",    L"resume",  L"select", L"set",
    L"step",   L"stop",   L"sub",      L"then",   L"to",       L"until",   L"wend",   L"while",
    L"with",
};

// Binding strength of binary operators, loosest first. Prefix "Not" binds
// between And and the comparisons, prefix "-" between "*" and "^".
enum Level : int {
  eNoLevel = 0,
  eImpLevel, eEqvLevel, eXorLevel, eOrLevel, eAndLevel, eNotLevel, eCompareLevel,
  eConcatLevel, eAddLevel, eModLevel, eIntegerDivideLevel, eMultiplyLevel, eNegateLevel, ePowerLevel,
};

Level levelOf(ComScriptOperator op) {
  switch (op) {
  case ComScriptOperator::eImp: return eImpLevel;
  case ComScriptOperator::eEqv: return eEqvLevel;
  case ComScriptOperator::eXor: return eXorLevel;
  case ComScriptOperator::eOr: return eOrLevel;
  case ComScriptOperator::eAnd: return eAndLevel;
  case ComScriptOperator::eEqual:
  case ComScriptOperator::eNotEqual:
  case ComScriptOperator::eLess:
  case ComScriptOperator::eGreater:
  case ComScriptOperator::eLessEqual:
  case ComScriptOperator::eGreaterEqual: return eCompareLevel;
  case ComScriptOperator::eConcat: return eConcatLevel;
  case ComScriptOperator::eAdd:
  case ComScriptOperator::eSubtract: return eAddLevel;
  case ComScriptOperator::eMod: return eModLevel;
  case ComScriptOperator::eIntegerDivide: return eIntegerDivideLevel;
  case ComScriptOperator::eMultiply:
  case ComScriptOperator::eDivide: return eMultiplyLevel;
  case ComScriptOperator::ePower: return ePowerLevel;
  default: return eNoLevel;
  }
}

bool isLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isNameChar(wchar_t c) { return isLetter(c) || isDigit(c) || c == L'_'; }
// Inside the text only spaces and tabs separate tokens: a line break would
// start another statement.
bool isInnerBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

class Parser {
public:
  // `slots` have positions in `text` plus `offset`.
  Parser(std::wstring_view text, ComScriptExpression& out, std::span<const ComScriptParser::Slot> slots = {},
         std::size_t offset = 0)
      : m_text(text), m_out(out), m_slots(slots), m_offset(offset) {}

  ComScriptError run() {
    if (next() && expression(eImpLevel) && m_token.kind != Kind::eEnd)
      fail(ComScriptError::eSyntax);
    // A slot the lexer never reached is no part of the program.
    if (m_error == ComScriptError::eNone && m_nextSlot != m_slots.size())
      fail(ComScriptError::eSyntax);
    return m_error;
  }

private:
  bool fail(ComScriptError error) {
    if (m_error == ComScriptError::eNone)
      m_error = error;
    return false;
  }

  bool enter() {
    if (++m_nesting > ComScriptParser::kMaxNesting)
      return fail(ComScriptError::eNestingTooDeep);
    return true;
  }

  // Reads the next token into m_token.
  bool next() {
    while (m_pos < m_text.size() && isInnerBlank(m_text[m_pos]))
      ++m_pos;
    m_token.value.clear();
    if (m_inPrefix && m_pos == m_text.size())
      return endPrefix();
    if (!m_inPrefix && m_nextSlot < m_slots.size() && m_pos == slotStart(m_nextSlot))
      return beginSlot();
    if (m_pos == m_text.size()) {
      m_token.kind = Kind::eEnd;
      return true;
    }
    const wchar_t c = m_text[m_pos];
    if (isDigit(c) || (c == L'.' && m_pos + 1 < m_text.size() && isDigit(m_text[m_pos + 1])))
      return number();
    if (c == L'"')
      return text();
    if (isLetter(c))
      return word();
    return symbol();
  }

  bool number() {
    const std::size_t start = m_pos;
    bool integer = true;
    while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
      ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == L'.') {
      integer = false;
      ++m_pos;
      while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
        ++m_pos;
    }
    if (m_pos < m_text.size() && (m_text[m_pos] == L'e' || m_text[m_pos] == L'E')) {
      integer = false;
      ++m_pos;
      if (m_pos < m_text.size() && (m_text[m_pos] == L'+' || m_text[m_pos] == L'-'))
        ++m_pos;
      if (m_pos == m_text.size() || !isDigit(m_text[m_pos]))
        return fail(ComScriptError::eSyntax);
      while (m_pos < m_text.size() && isDigit(m_text[m_pos]))
        ++m_pos;
    }
    // "2abc" or "1.2.3" is no number followed by something else.
    if (m_pos < m_text.size() && (isNameChar(m_text[m_pos]) || m_text[m_pos] == L'.'))
      return fail(ComScriptError::eSyntax);
    double value = 0;
    const std::wstring_view literal = m_text.substr(start, m_pos - start);
    ComScriptError error = ComScriptOperators::errorOf(ComVariantText::parseNumber(literal, value));
    if (error != ComScriptError::eNone)
      return fail(error);
    m_token.kind = Kind::eConstant;
    // A whole-number literal is an Integer or a Long by its size; larger
    // ones and all others are Doubles.
    if (integer && value <= 32767)
      m_token.value.setI2(static_cast<std::int16_t>(value));
    else if (integer && value <= 2147483647)
      m_token.value.setI4(static_cast<std::int32_t>(value));
    else
      m_token.value.setR8(value);
    return true;
  }

  bool text() {
    std::wstring value;
    ++m_pos;
    for (;;) {
      // A slot inside a string literal would be spliced into its text.
      if (!m_inPrefix && m_nextSlot < m_slots.size() && m_pos == slotStart(m_nextSlot))
        return fail(ComScriptError::eSyntax);
      if (m_pos == m_text.size())
        return fail(ComScriptError::eSyntax);
      const wchar_t c = m_text[m_pos++];
      if (c != L'"') {
        value.push_back(c);
        continue;
      }
      if (m_pos < m_text.size() && m_text[m_pos] == L'"') {
        value.push_back(L'"');
        ++m_pos;
        continue;
      }
      break;
    }
    m_token.kind = Kind::eConstant;
    m_token.value.setText(std::move(value));
    return true;
  }

  bool word() {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
      ++m_pos;
    m_token.name = WinNoCase::lower(m_text.substr(start, m_pos - start));
    const std::wstring& name = m_token.name;
    for (const Keyword& k : kKeywords) {
      if (k.word == name) {
        m_token.kind = k.kind;
        m_token.op = k.op;
        return true;
      }
    }
    m_token.kind = Kind::eConstant;
    if (name == L"true") {
      m_token.value.setBool(true);
      return true;
    }
    if (name == L"false") {
      m_token.value.setBool(false);
      return true;
    }
    if (name == L"empty")
      return true;
    for (std::wstring_view r : kReserved) {
      if (r == name) {
        m_token.kind = Kind::eReserved;
        return true;
      }
    }
    m_token.kind = Kind::eName;
    return true;
  }

  bool symbol() {
    const wchar_t c = m_text[m_pos++];
    const wchar_t following = m_pos < m_text.size() ? m_text[m_pos] : L'\0';
    m_token.kind = Kind::eOperator;
    switch (c) {
    case L'+': m_token.op = ComScriptOperator::eAdd; return true;
    case L'-': m_token.op = ComScriptOperator::eSubtract; return true;
    case L'*': m_token.op = ComScriptOperator::eMultiply; return true;
    case L'/': m_token.op = ComScriptOperator::eDivide; return true;
    case L'\\': m_token.op = ComScriptOperator::eIntegerDivide; return true;
    case L'^': m_token.op = ComScriptOperator::ePower; return true;
    case L'&': m_token.op = ComScriptOperator::eConcat; return true;
    case L'=': m_token.op = ComScriptOperator::eEqual; return true;
    case L'<':
      if (following == L'>' || following == L'=') {
        ++m_pos;
        m_token.op = following == L'>' ? ComScriptOperator::eNotEqual : ComScriptOperator::eLessEqual;
        return true;
      }
      m_token.op = ComScriptOperator::eLess;
      return true;
    case L'>':
      if (following == L'=') {
        ++m_pos;
        m_token.op = ComScriptOperator::eGreaterEqual;
        return true;
      }
      m_token.op = ComScriptOperator::eGreater;
      return true;
    case L'(': m_token.kind = Kind::eLeftParen; return true;
    case L')': m_token.kind = Kind::eRightParen; return true;
    case L',': m_token.kind = Kind::eComma; return true;
    default:
      // ":" between statements, "'" before a comment, "#" around dates, ...
      return fail(ComScriptError::eSyntax);
    }
  }

  // Slots. Where a slot starts the main text is left for its prefix; when the prefix is
  // read, the slot's token follows and the main text goes on after the slot.
  std::size_t slotStart(std::size_t k) const { return m_slots[k].position - m_offset; }
  std::size_t slotEnd(std::size_t k) const { return slotStart(k) + m_slots[k].length; }

  bool beginSlot() {
    const std::size_t start = m_pos;
    const std::size_t end = slotEnd(m_nextSlot);
    // The literal must stand alone: what borders on it must not continue a name or number.
    const bool afterSlot = m_nextSlot > 0 && slotEnd(m_nextSlot - 1) == start;
    const bool joinsBefore = start > 0 && (isNameChar(m_text[start - 1]) || m_text[start - 1] == L'.');
    const bool joinsAfter = end < m_text.size() && (isNameChar(m_text[end]) || m_text[end] == L'.');
    const bool slotFollows = m_nextSlot + 1 < m_slots.size() && slotStart(m_nextSlot + 1) == end;
    if (afterSlot || joinsBefore || joinsAfter || slotFollows || end > m_text.size())
      return fail(ComScriptError::eSyntax);
    m_main = m_text;
    m_resume = end;
    m_text = m_slots[m_nextSlot].prefix;
    m_pos = 0;
    m_inPrefix = true;
    return next();
  }

  bool endPrefix() {
    m_text = m_main;
    m_pos = m_resume;
    m_inPrefix = false;
    m_token.kind = Kind::eSlot;
    m_token.slot = static_cast<std::uint32_t>(m_nextSlot++);
    return true;
  }

  // Parses operators binding at least as tightly as `minLevel`, left to right.
  bool expression(int minLevel) {
    if (!operand())
      return false;
    for (;;) {
      if (m_token.kind != Kind::eOperator)
        return true;
      const ComScriptOperator op = m_token.op;
      const Level level = levelOf(op);
      if (level < minLevel)
        return true;
      if (!next() || !expression(level + 1))
        return false;
      m_out.emitOperator(op, false);
    }
  }

  bool prefix(ComScriptOperator op, Level operandLevel, bool emit) {
    if (!enter() || !next() || !expression(operandLevel))
      return false;
    if (emit)
      m_out.emitOperator(op, true);
    --m_nesting;
    return true;
  }

  bool operand() {
    switch (m_token.kind) {
    case Kind::eConstant:
      m_out.pushConstant(std::move(m_token.value));
      return next();
    case Kind::eSlot:
      m_out.pushSlot(m_token.slot);
      return next();
    case Kind::eNot:
      return prefix(ComScriptOperator::eNot, eCompareLevel, true);
    case Kind::eOperator:
      if (m_token.op == ComScriptOperator::eSubtract)
        return prefix(ComScriptOperator::eNegate, ePowerLevel, true);
      if (m_token.op == ComScriptOperator::eAdd)
        return prefix(ComScriptOperator::eAdd, ePowerLevel, false);
      return fail(ComScriptError::eSyntax);
    case Kind::eLeftParen:
      if (!enter() || !next() || !expression(eImpLevel))
        return false;
      if (m_token.kind != Kind::eRightParen)
        return fail(ComScriptError::eSyntax);
      --m_nesting;
      return next();
    case Kind::eName:
      return name();
    default:
      return fail(ComScriptError::eSyntax);
    }
  }

  // A call of a built-in function, or a bare name, which is Empty.
  bool name() {
    const ComScriptFunctions::Signature* function = ComScriptFunctions::find(m_token.name);
    if (!next())
      return false;
    if (m_token.kind != Kind::eLeftParen) {
      if (function)  // a function named without its arguments
        return fail(ComScriptError::eWrongArgumentCount);
      m_out.pushConstant(ComVariant());
      return true;
    }
    if (!function)
      return fail(ComScriptError::eUnknownFunction);
    if (!enter() || !next())
      return false;
    std::uint8_t count = 0;
    if (m_token.kind != Kind::eRightParen) {
      for (;;) {
        if (count == function->maxArguments)
          return fail(ComScriptError::eWrongArgumentCount);
        if (!expression(eImpLevel))
          return false;
        ++count;
        if (m_token.kind != Kind::eComma)
          break;
        if (!next())
          return false;
      }
    }
    if (m_token.kind != Kind::eRightParen)
      return fail(ComScriptError::eSyntax);
    if (count < function->minArguments)
      return fail(ComScriptError::eWrongArgumentCount);
    m_out.emitCall(function->id, count);
    --m_nesting;
    return next();
  }

  std::wstring_view m_text;
  std::size_t m_pos = 0;
  Token m_token;
  int m_nesting = 0;
  ComScriptError m_error = ComScriptError::eNone;
  ComScriptExpression& m_out;
  std::span<const ComScriptParser::Slot> m_slots;
  std::size_t m_offset = 0;
  std::size_t m_nextSlot = 0;
  // While a slot's prefix is read: the main text and where it goes on.
  bool m_inPrefix = false;
  std::wstring_view m_main;
  std::size_t m_resume = 0;
};

}  // namespace

ComScriptError ComScriptParser::parse(std::wstring_view text, ComScriptExpression& out) {
  if (text.size() > kMaxTextLength) {
    out.clear();
    return ComScriptError::eTextTooLong;
  }
  return parse(text, {}, out);
}

ComScriptError ComScriptParser::parse(std::wstring_view text, std::span<const Slot> slots, ComScriptExpression& out) {
  out.clear();
  const std::wstring_view trimmed = ComVariantText::trimBlanks(text);
  const std::size_t offset = static_cast<std::size_t>(trimmed.data() - text.data());
  ComScriptError error = ComScriptError::eNone;
  // Every slot lies in the trimmed text: it is not blank.
  for (const Slot& slot : slots)
    if (slot.position < offset || slot.position + slot.length > offset + trimmed.size())
      error = ComScriptError::eSyntax;
  if (error == ComScriptError::eNone)
    error = Parser(trimmed, out, slots, offset).run();
  if (error == ComScriptError::eNone && out.isEmpty())
    error = ComScriptError::eSyntax;
  if (error != ComScriptError::eNone)
    out.clear();
  return error;
}
