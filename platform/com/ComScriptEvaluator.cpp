// ComScriptEvaluator.cpp — parsing with a bounded cache, then evaluation.
#include "com/ComScriptEvaluator.h"

#include "com/ComScriptParser.h"

namespace {

ComScriptError evaluateParsed(ComScriptError parseError, const ComScriptExpression& expression,
                              ComVariant& result) {
  if (parseError != ComScriptError::eNone) {
    result.clear();
    return parseError;
  }
  return expression.evaluate(result);
}

}  // namespace

ComScriptError ComScriptEvaluator::evaluate(const std::wstring& text, ComVariant& result) {
  // Texts over the limit are refused before any copy is kept of them.
  if (m_capacity == 0 || text.size() > ComScriptParser::kMaxTextLength) {
    ComScriptExpression expression;
    ComScriptError error = ComScriptParser::parse(text, expression);
    return evaluateParsed(error, expression, result);
  }
  auto found = m_cache.find(text);
  if (found != m_cache.end()) {
    ++m_hits;
    return evaluateParsed(found->second.error, found->second.expression, result);
  }
  if (m_cache.size() >= m_capacity)
    m_cache.clear();
  Parsed& parsed = m_cache[text];
  parsed.error = ComScriptParser::parse(text, parsed.expression);
  return evaluateParsed(parsed.error, parsed.expression, result);
}
