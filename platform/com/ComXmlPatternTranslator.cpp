// ComXmlPatternTranslator.cpp — pattern language to XPath 1.0, with a cache of translations.
#include "com/ComXmlPatternTranslator.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace {

// Patterns become XPath in two passes: a tokenizer cuts the text into typed tokens, then an
// emitter walks them once from left to right, appending XPath text as it goes. No syntax tree is
// built, so a malformed path whose tokens and brackets are in order is left for the XPath parser
// to reject. Between tokens the emitter carries the output, a stack of expected closing brackets,
// the depths of open negations and whether an operand was just written. The first failure in
// either pass ends the translation with an error text. Finished results are kept in a process-wide
// map behind a mutex.
enum class TokenKind { Name, Literal, Number, Variable, Keyword, Symbol };

// Literals keep their quotes in text, while variables and keywords lose their delimiters: {id} is
// stored as id.
struct Token {
  TokenKind kind;
  std::wstring text;
};

bool isAsciiLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool isNameStart(wchar_t c) { return isAsciiLetter(c) || c == L'_' || c >= 0x80; }
// The colon makes xlink:href a single token, and the hyphen makes a-b one name.
bool isNameChar(wchar_t c) {
  return isNameStart(c) || isDigit(c) || c == L'-' || c == L'.' || c == L':';
}
bool isSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Splits a pattern into tokens; false with an error text on a character it cannot place.
bool tokenize(std::wstring_view p, std::vector<Token>& tokens, std::wstring& error) {
  size_t i = 0;
  while (i < p.size()) {
    wchar_t c = p[i];
    if (isSpace(c)) {
      ++i;
      continue;
    }
    if (c == L'\'' || c == L'"') {
      // Only the quote character that opened the literal ends it, so "it's" is one literal; there
      // is no escape sequence.
      size_t end = p.find(c, i + 1);
      if (end == std::wstring_view::npos) {
        error = L"unterminated literal";
        return false;
      }
      tokens.push_back({TokenKind::Literal, std::wstring(p.substr(i, end + 1 - i))});
      i = end + 1;
      continue;
    }
    if (c == L'{') {
      size_t end = p.find(L'}', i + 1);
      std::wstring_view name = end == std::wstring_view::npos ? std::wstring_view()
                                                              : p.substr(i + 1, end - i - 1);
      // An empty name stands for both a missing closing brace and a bare {}, so both end in the
      // same error.
      bool valid = !name.empty() && (isAsciiLetter(name[0]) || name[0] == L'_');
      for (wchar_t n : name) valid = valid && (isAsciiLetter(n) || isDigit(n) || n == L'_');
      if (!valid) {
        error = L"a value reference is {name}, with letters, digits and '_'";
        return false;
      }
      tokens.push_back({TokenKind::Variable, std::wstring(name)});
      i = end + 1;
      continue;
    }
    if (c == L'$') {
      size_t end = p.find(L'$', i + 1);
      std::wstring_view word = end == std::wstring_view::npos ? std::wstring_view()
                                                              : p.substr(i + 1, end - i - 1);
      bool valid = !word.empty();
      for (wchar_t w : word) valid = valid && isAsciiLetter(w);
      if (!valid) {
        error = L"an operator is written $word$";
        return false;
      }
      tokens.push_back({TokenKind::Keyword, std::wstring(word)});
      i = end + 1;
      continue;
    }
    // A dot starts a number only when a digit follows: .5 is a number, while . and .. fall through
    // to the symbols.
    if (isDigit(c) || (c == L'.' && i + 1 < p.size() && isDigit(p[i + 1]))) {
      size_t start = i;
      while (i < p.size() && isDigit(p[i])) ++i;
      if (i < p.size() && p[i] == L'.') {
        ++i;
        while (i < p.size() && isDigit(p[i])) ++i;
      }
      tokens.push_back({TokenKind::Number, std::wstring(p.substr(start, i - start))});
      continue;
    }
    if (isNameStart(c)) {
      size_t start = i;
      while (i < p.size() && isNameChar(p[i])) ++i;
      std::wstring name(p.substr(start, i - start));
      // The name scan stops before a star, so xlink:* arrives here as "xlink:" and the star is
      // joined on to keep one token.
      if (name.back() == L':' && i < p.size() && p[i] == L'*') {
        name += L'*';
        ++i;
      } else if (name.back() == L':' || name.find(L"::") != std::wstring::npos) {
        error = L"axes and empty name parts are not part of the pattern language";
        return false;
      }
      tokens.push_back({TokenKind::Name, std::move(name)});
      continue;
    }
    // Pairs are tried before single characters; otherwise <= would be split into < and =.
    static const wchar_t* const kTwoCharSymbols[] = {L"//", L"..", L"!=", L"<=", L">="};
    bool matched = false;
    for (const wchar_t* symbol : kTwoCharSymbols) {
      if (p.substr(i, 2) == symbol) {
        tokens.push_back({TokenKind::Symbol, symbol});
        i += 2;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (std::wstring_view(L"/@[]().=<>|,*").find(c) == std::wstring_view::npos) {
      error = std::wstring(L"unexpected character '") + c + L"'";
      return false;
    }
    tokens.push_back({TokenKind::Symbol, std::wstring(1, c)});
    ++i;
  }
  return true;
}

// The pattern language's methods that have an XPath equivalent; each takes no argument.
const std::map<std::wstring, std::wstring>& methods() {
  // The position entries are parenthesised so that each stays one operand: index()=0 becomes
  // (position()-1)=0. XPath 1.0 has no node test of its own for CDATA, hence text().
  static const std::map<std::wstring, std::wstring> table = {
      {L"text", L"text()"},       {L"node", L"node()"},
      {L"comment", L"comment()"}, {L"pi", L"processing-instruction()"},
      {L"textnode", L"text()"},   {L"cdata", L"text()"},
      {L"end", L"(position()=last())"},
      {L"index", L"(position()-1)"},
      {L"nodeName", L"name()"},
  };
  return table;
}

const std::map<std::wstring, std::wstring>& comparisons() {
  static const std::map<std::wstring, std::wstring> table = {
      {L"eq", L"="}, {L"ne", L"!="}, {L"lt", L"<"}, {L"le", L"<="}, {L"gt", L">"}, {L"ge", L">="},
  };
  return table;
}

// Good for one run: the output is moved out and the stacks are not reset. The token vector is held
// by reference and must outlive the emitter.
class Emitter {
public:
  explicit Emitter(const std::vector<Token>& tokens) : m_tokens(tokens) {}

  bool run(std::wstring& out, std::wstring& error) {
    // A step that consumes several tokens moves m_pos to the last of them, and the loop's
    // increment then passes it.
    for (m_pos = 0; m_pos < m_tokens.size(); ++m_pos) {
      if (!step(error)) return false;
    }
    if (!m_closers.empty()) {
      error = L"unbalanced brackets";
      return false;
    }
    // Only negations begun outside any bracket can still be open here: $not$ @a ends as not(@a).
    closeNegations();
    out = std::move(m_out);
    return true;
  }

private:
  const Token* peek(size_t ahead) const {
    return m_pos + ahead < m_tokens.size() ? &m_tokens[m_pos + ahead] : nullptr;
  }
  static bool isSymbol(const Token* t, const wchar_t* text) {
    return t && t->kind == TokenKind::Symbol && t->text == text;
  }

  // Keeps adjacent names apart so that "a b" stays two names (and fails in XPath).
  void emit(const std::wstring& text) {
    if (!m_out.empty() && !text.empty() && isNameChar(m_out.back()) && isNameChar(text.front()))
      m_out += L' ';
    m_out += text;
  }
  void emitOperand(const std::wstring& text) {
    emit(text);
    m_afterOperand = true;
  }
  void emitOperator(const std::wstring& text) {
    emit(text);
    m_afterOperand = false;
  }
  // "$not$" reaches to the next conjunction or closing bracket at its own depth.
  void closeNegations() {
    // In a[$not$ @b $and$ @c] the negation began at depth 1 and closes at $and$, giving a[not(@b)
    // and @c]. In $not$ (@a $or$ @b) the $or$ lies one level deeper, so the negation stays open.
    // The loop handles a repeated $not$.
    while (!m_negations.empty() && m_negations.back() == m_closers.size()) {
      m_out += L')';
      m_negations.pop_back();
    }
  }
  void emitConnective(const wchar_t* word) {
    closeNegations();
    m_out += word;
    m_afterOperand = false;
  }

  bool step(std::wstring& error) {
    const Token& t = m_tokens[m_pos];
    switch (t.kind) {
      case TokenKind::Literal:
      case TokenKind::Number:
        emitOperand(t.text);
        return true;
      case TokenKind::Variable:
        // Writing an XPath variable reference, $id for {id}, lets one cached translation serve
        // different values.
        emitOperand(L"$" + t.text);
        return true;
      case TokenKind::Keyword:
        return keyword(t.text, error);
      case TokenKind::Name:
        return name(t.text, error);
      case TokenKind::Symbol:
        return symbol(t.text, error);
    }
    return true;
  }

  bool keyword(const std::wstring& word, std::wstring& error) {
    if (word == L"and" || word == L"or") {
      emitConnective(word == L"and" ? L" and " : L" or ");
      return true;
    }
    if (word == L"not") {
      emitOperator(L"not(");
      // The parenthesis of "not(" is not pushed on m_closers, so a bracket in the pattern cannot
      // be matched against it.
      m_negations.push_back(m_closers.size());
      return true;
    }
    auto comparison = comparisons().find(word);
    if (comparison != comparisons().end()) {
      emitOperator(comparison->second);
      return true;
    }
    error = L"operator $" + word + L"$ is not supported";
    return false;
  }

  bool name(const std::wstring& text, std::wstring& error) {
    if (isSymbol(peek(1), L"(")) {
      auto method = methods().find(text);
      if (method == methods().end() || !isSymbol(peek(2), L")")) {
        error = L"method " + text + L"() is not supported";
        return false;
      }
      m_pos += 2;
      emitOperand(method->second);
      return true;
    }
    // Without an operand before them these words are element names: in or/and both are emitted as
    // names, because the slash clears the flag.
    if (m_afterOperand && (text == L"and" || text == L"or")) {
      emitConnective(text == L"and" ? L" and " : L" or ");
      return true;
    }
    emitOperand(text);
    return true;
  }

  bool symbol(const std::wstring& text, std::wstring& error) {
    if (text == L"[" || text == L"(") {
      const Token* index = peek(1);
      // "[n]" counts from 0 in the pattern language and from 1 in XPath.
      if (text == L"[" && index && index->kind == TokenKind::Number &&
          index->text.find(L'.') == std::wstring::npos && isSymbol(peek(2), L"]")) {
        // Nine digits at most keep both the number and the added one within a 32-bit long.
        if (index->text.size() > 9) {
          error = L"index out of range";
          return false;
        }
        // [0] becomes [1] and [2] becomes [3]; a number with a dot, such as [1.5], is not shifted.
        // Both brackets are written here, so nothing goes on m_closers.
        emit(L"[" + std::to_wstring(std::stol(index->text) + 1) + L"]");
        m_afterOperand = true;
        m_pos += 2;
        return true;
      }
      emitOperator(text);
      m_closers.push_back(text == L"[" ? L']' : L')');
      return true;
    }
    if (text == L"]" || text == L")") {
      // Negations must close before the pop, while the depth still counts this bracket: a[$not$
      // @b] gives a[not(@b)].
      closeNegations();
      if (m_closers.empty() || m_closers.back() != text[0]) {
        error = L"unbalanced brackets";
        return false;
      }
      m_closers.pop_back();
      emitOperand(text);
      return true;
    }
    if (text == L",") {
      closeNegations();
      emitOperator(text);
      return true;
    }
    // The star is a wildcard and not a product, so it counts as an operand and a bare "and" after
    // it is a connective.
    if (text == L"." || text == L".." || text == L"*") {
      emitOperand(text);
      return true;
    }
    emitOperator(text);
    return true;
  }

  const std::vector<Token>& m_tokens;
  size_t m_pos = 0;
  std::wstring m_out;
  // Closing brackets still expected, innermost last; the size is the depth that m_negations
  // records.
  std::vector<wchar_t> m_closers;
  std::vector<size_t> m_negations;  // bracket depth at which each open "not(" began
  bool m_afterOperand = false;
};

}  // namespace

ComXmlPatternTranslator::Translation ComXmlPatternTranslator::translate(std::wstring_view pattern) {
  Translation result;
  std::vector<Token> tokens;
  if (!tokenize(pattern, tokens, result.error)) return result;
  // A pattern of nothing but whitespace also ends here.
  if (tokens.empty()) {
    result.error = L"empty pattern";
    return result;
  }
  std::wstring xpath;
  if (!Emitter(tokens).run(xpath, result.error)) return result;
  // Filled in only once both passes succeed, so a refused pattern has an empty xpath.
  result.xpath = pugi::as_utf8(xpath);
  result.ok = true;
  return result;
}

ComXmlPatternTranslator::Translation ComXmlPatternTranslator::cached(const std::wstring& pattern) {
  // Values reach patterns only as {name}, so the set of distinct patterns stays small;
  // the bound only guards against a caller that builds patterns from data.
  constexpr size_t kMaxEntries = 4096;
  static std::mutex mutex;
  static std::unordered_map<std::wstring, Translation> cache;
  // The lock is held during translation too, so two threads asking for the same new pattern
  // translate it once.
  std::lock_guard<std::mutex> lock(mutex);
  auto found = cache.find(pattern);
  // Returned as a copy, which a later clear() cannot invalidate.
  if (found != cache.end()) return found->second;
  if (cache.size() >= kMaxEntries) cache.clear();
  // Refusals are stored as well, so a bad pattern gets the same error again without being parsed.
  return cache.emplace(pattern, translate(pattern)).first->second;
}
