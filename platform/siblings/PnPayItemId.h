// PnPayItemId.h — the quantity-takeoff module's id of a pay item.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDwgFiler;

// A pay item of the quantity-takeoff module, named by its item text (an item number of
// the agency's pay-item list). Objects that carry pay items keep these by value and file
// them with their own object version.
class PnPayItemId {
public:
  PnPayItemId() = default;
  explicit PnPayItemId(std::wstring text) : m_text(std::move(text)) {}

  const std::wstring& text() const { return m_text; }
  void setText(std::wstring text) { m_text = std::move(text); }

  friend bool operator==(const PnPayItemId&, const PnPayItemId&) = default;

  // One string item; the version is the carrier's object version (the form has not
  // changed with it so far).
  Oxad::ErrorStatus dwgOutFields(OxDbDwgFiler* filer, std::int16_t version) const;
  // On an error the id keeps its text.
  Oxad::ErrorStatus dwgInFields(OxDbDwgFiler* filer, std::int16_t version);
  // The fewest bytes one id takes in a record, for checking counts before reading.
  static std::size_t minRecordBytes();

private:
  std::wstring m_text;
};
