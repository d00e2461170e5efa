// PnPartValidationError.h — one finding of a part-family check: a code and its message.
#pragma once
#include <cstdint>
#include <vector>

#include "ev/EvRmCString.h"

// The family checks collect these in an error list; the code says what failed.
class PnPartValidationError {
public:
  // The family's size validation test selects no size.
  static constexpr std::int32_t kSizeTestFailed = 33;

  PnPartValidationError() = default;
  PnPartValidationError(std::int32_t code, const EvRmCString& text) : m_code(code), m_text(text) {}

  std::int32_t getCode() const { return m_code; }
  const EvRmCString& getText() const { return m_text; }

  // Appends a copy of the entry at the end of the list.
  static void addToList(std::vector<PnPartValidationError>& list, const PnPartValidationError& entry) {
    list.push_back(entry);
  }

private:
  std::int32_t m_code = 0;
  EvRmCString m_text;
};
