// PnPartValidationError.h — one finding of a part-family check: a code and its message.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

// The family checks collect these in an error array; the code says what failed and
// fixes the standard message and the severity. Codes 0 to 2 are the summary a family's
// validation ends with. Severity 1 fails the family, 2 fails it only without a 1, 4 is
// reported at the higher validation levels only, 0 is never counted.
class PnPartValidationError {
public:
  // The codes a check of this module appends (the catalogue holds 0 to 44).
  enum Code : std::int32_t {
    eSummaryPassed = 0,
    eSummaryFailed = 1,
    eSummaryWarnings = 2,
    eNoContentType = 4,
    eNoDomain = 5,
    eNoPartType = 6,
    eUnknownSubtype = 8,
    eSizeNameNotText = 9,
    eOldDataVersion = 10,
    eMissingColumn = 11,
    eNotConstant = 12,
    eNotText = 13,
    eIndexAboveZero = 17,
    eIndexZero = 18,
    eMissingRecipe = 29,
    eMissingRowId = 30,
    eRepeatedRowId = 31,
    eSizeRecordCount = 32,
    eSizeTestFailed = 33,
    eMissingParameter = 35,
    eParameterType = 36,
    eMissingSubtype = 38,
    eMissingImage = 39,
    eParameterName = 41,
    eUnknownSweptShape = 44,
  };
  // Severities.
  enum Severity : int { eNotCounted = 0, eFailure = 1, eWarning = 2, eDetail = 4 };
  // The family's size validation test selects no size.
  static constexpr std::int32_t kSizeTestFailed = eSizeTestFailed;

  PnPartValidationError() = default;
  explicit PnPartValidationError(std::int32_t code) : m_code(code) {}
  PnPartValidationError(std::int32_t code, const EvRmCString& text) : m_code(code), m_text(text) {}

  std::int32_t getCode() const { return m_code; }
  const EvRmCString& getText() const { return m_text; }
  void setText(const EvRmCString& text) { m_text = text; }
  // The text; an empty one is first filled from the catalogue and kept, so later calls
  // answer the same.
  const EvRmCString& getMessage();
  // 0, 1, 2 or 4 by the code. A code without a severity (19, 20, 28, 37, 42, 43, negative
  // ones and those above 44) answers 0 and takes resource string 1098 as its text.
  int getSeverity();

  // The standard message of a code: its resource string; for 44 strings 1038 and 2237
  // joined; a fixed text for a code the catalogue gives none.
  static EvRmCString standardMessage(std::int32_t code);

private:
  std::int32_t m_code = 0;
  EvRmCString m_text;
};
