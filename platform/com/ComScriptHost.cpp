// ComScriptHost.cpp — the script host on the restricted expression evaluator.
#include "com/ComScriptHost.h"

#include <atomic>

#include "com/ComVariantText.h"
#include "win/WinText.h"

namespace {

// Puts each evaluation, of a text or of an already parsed program, through one gate that counts
// it, clears the last error, refuses it until a language has been accepted and empties the result
// on failure. The public methods keep that bookkeeping, while the virtual do... steps behind them
// do the work, so an override still passes the gate. A successful setLanguage must therefore come
// before evaluate. The total below is shared by the hosts of the process and is atomic, so hosts
// on different threads can add to it.
std::atomic<std::size_t> gProcessEvaluateCount{0};

}  // namespace

ComScriptStatus ComScriptHost::setLanguage(const std::wstring& language) {
  ComScriptStatus status = doSetLanguage(language);
  // A refused name leaves the flag alone, so a host that had accepted a language keeps evaluating
  // after a failed second call.
  if (comSucceeded(status))
    m_languageSet = true;
  return status;
}

ComScriptStatus ComScriptHost::setOptions(std::int32_t) { return ComScriptStatus::eOk; }

template <typename Evaluate>
ComScriptStatus ComScriptHost::counted(ComVariant& result, Evaluate evaluate) {
  ++m_evaluateCount;
  ++gProcessEvaluateCount;
  // Cleared before the language check, so after eLanguageNotSet lastError() is eNone and only the
  // status tells of the refusal.
  m_lastError = ComScriptError::eNone;
  if (!m_languageSet) {
    result.clear();
    return ComScriptStatus::eLanguageNotSet;
  }
  ComScriptStatus status = evaluate();
  // Covers an overridden step that writes a value and then fails.
  if (!comSucceeded(status))
    result.clear();
  return status;
}

ComScriptStatus ComScriptHost::evaluate(const std::wstring& text, ComVariant& result) {
  return counted(result, [&] { return doEvaluate(text, result); });
}

ComScriptStatus ComScriptHost::evaluate(const ComScriptExpression& program, std::span<const ComVariant> slots,
                                        ComVariant& result) {
  return counted(result, [&] { return doEvaluate(program, slots, result); });
}

std::size_t ComScriptHost::processEvaluateCount() { return gProcessEvaluateCount; }

ComScriptStatus ComScriptHost::doSetLanguage(const std::wstring& language) {
  return winEqualNoCase(language, kLanguage) ? ComScriptStatus::eOk
                                                          : ComScriptStatus::eUnknownLanguage;
}

ComScriptStatus ComScriptHost::doEvaluate(const std::wstring& text, ComVariant& result) {
  m_lastError = m_evaluator.evaluate(text, result);
  return m_lastError == ComScriptError::eNone ? ComScriptStatus::eOk
                                              : ComScriptStatus::eEvaluationError;
}

ComScriptStatus ComScriptHost::doEvaluate(const ComScriptExpression& program, std::span<const ComVariant> slots,
                                          ComVariant& result) {
  m_lastError = program.evaluate(result, slots);
  return m_lastError == ComScriptError::eNone ? ComScriptStatus::eOk
                                              : ComScriptStatus::eEvaluationError;
}
