// PnvTextConversion.h — the base module's conversions between texts and stored values.
#pragma once
#include <string>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class PnAttribute;
struct WinGuid;

// Names of the family's objects are kept as the common name attribute; modules turn a
// text into that stored value and back through here, and GUIDs into the fixed text form
// by which parts are matched across copies.
class PnvTextConversion {
public:
  // Mode of a text that names an object.
  static constexpr int kNameMode = 1;

  // The stored value of a text: a text attribute of the common name id. The name mode
  // keeps the text exactly as given (names compare exactly); other modes the same.
  static PnAttribute toStoredName(const std::wstring& text, int mode);
  // The text of a stored value: its text part for a text kind, empty otherwise.
  static std::wstring textOf(const PnAttribute& stored);
  // The text a value reads as, with a status: a text kind its text; a real (or what its
  // value object computes) as the drawing's value formatter writes the attribute; the
  // integer kinds their number. eOk, or eInvalidInput (the text emptied) for a kind without
  // a text form and eNotApplicable for a value object that gives no real.
  static Oxad::ErrorStatus valueText(const PnAttribute& value, std::wstring& text, const OxDbDatabase* db);
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
  static std::wstring guidText(const WinGuid& guid);
};
