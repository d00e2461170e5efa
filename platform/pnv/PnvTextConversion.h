// PnvTextConversion.h — the base module's conversions between texts and stored values.
#pragma once
#include <string>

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
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex.
  static std::wstring guidText(const WinGuid& guid);
};
