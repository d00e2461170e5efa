// ComScriptStatus.h — the statuses the script host answers its callers with.
#pragma once

#include <cstdint>

// Failures are negative, so a caller tests success as "not negative".
enum class ComScriptStatus : std::int32_t {
  eOk = 0,
  eCannotCreate = -1,      // the host factory could not make a host
  eUnknownLanguage = -2,   // a script language other than the one the host runs
  eLanguageNotSet = -3,    // an evaluation before the language was set
  eEvaluationError = -4,   // the text is not an expression the evaluator accepts, or it failed
};

inline bool comSucceeded(ComScriptStatus status) { return static_cast<std::int32_t>(status) >= 0; }
