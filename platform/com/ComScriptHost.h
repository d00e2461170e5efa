// ComScriptHost.h — the expression script host that calculated catalog columns run through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "com/ComScriptError.h"
#include "com/ComScriptEvaluator.h"
#include "com/ComScriptExpression.h"
#include "com/ComScriptStatus.h"
#include "com/ComVariant.h"

// A script host made by ComScriptHostFactory. Its caller sets the language,
// makes the options call with 0, then evaluates prepared expression texts
// into variants. Evaluation runs the restricted expression evaluator: no
// statements, objects, files, processes or environment. Tests may derive a
// host and override the protected steps to make one misbehave.
class ComScriptHost {
public:
  // The one language this host runs.
  static constexpr std::wstring_view kLanguage = L"VBScript";

  ComScriptHost() = default;
  virtual ~ComScriptHost() = default;
  ComScriptHost(const ComScriptHost&) = delete;
  ComScriptHost& operator=(const ComScriptHost&) = delete;

  // kLanguage, in any case; any other name is eUnknownLanguage and leaves the
  // language as it was.
  ComScriptStatus setLanguage(const std::wstring& language);
  // The call made with 0 once the language is set. It has nothing to change
  // in this host and always succeeds.
  ComScriptStatus setOptions(std::int32_t options);
  // Evaluates `text` into `result`. eOk leaves the value there (which is
  // Empty for a bare name); on eLanguageNotSet (no language set yet) and on
  // eEvaluationError (lastError() says why) `result` is Empty.
  ComScriptStatus evaluate(const std::wstring& text, ComVariant& result);
  // As evaluate, for a program parsed once with slots (ComScriptParser) and the values
  // that stand in its slots this time: the same counts, refusals and results as the text
  // with those values written into it.
  ComScriptStatus evaluate(const ComScriptExpression& program, std::span<const ComVariant> slots,
                           ComVariant& result);

  bool languageSet() const { return m_languageSet; }
  // Calls of evaluate on this host, and on every host of the process.
  std::size_t evaluateCount() const { return m_evaluateCount; }
  static std::size_t processEvaluateCount();
  ComScriptError lastError() const { return m_lastError; }

protected:
  virtual ComScriptStatus doSetLanguage(const std::wstring& language);
  virtual ComScriptStatus doEvaluate(const std::wstring& text, ComVariant& result);
  virtual ComScriptStatus doEvaluate(const ComScriptExpression& program, std::span<const ComVariant> slots,
                                     ComVariant& result);
  void setLastError(ComScriptError error) { m_lastError = error; }

private:
  // Counts the evaluation and refuses it without a language; `evaluate` runs it.
  template <typename Evaluate>
  ComScriptStatus counted(ComVariant& result, Evaluate evaluate);

  bool m_languageSet = false;
  std::size_t m_evaluateCount = 0;
  ComScriptError m_lastError = ComScriptError::eNone;
  ComScriptEvaluator m_evaluator;
};
