// PnvValueFormatter.h — the base module's text forms of values, as a drawing's settings node gives them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

class OxDbDatabase;

// Listings and labels show numbers the way the command settings of the object's kind say
// ("PnPipe" for pipes): the settings node may hold a precision (decimal places, an integer
// setting under the attribute's own id); without one the attribute's kind gives it:
// lengths, coordinates and elevations 2 places, sizes 3, slopes in percent with 2 places
// and a "%", directions in degrees with 4 places. An attribute the registry does not
// describe is shown as a plain number with 3 places.
class PnvValueFormatter {
public:
  static std::wstring format(const OxDbDatabase* db, const std::wstring& settingsNode, std::uint32_t attributeId,
                             double value);
  // The template with "%1" to "%9" replaced by the texts in order (a number without a
  // text stays as it is); other characters are kept.
  static std::wstring fillTemplate(const std::wstring& text, std::initializer_list<std::wstring> values);
};
