// PnvValueFormatter.cpp — numbers as the settings node and the attribute's kind show them.
#include "pnv/PnvValueFormatter.h"

#include <cmath>
#include <cwchar>
#include <numbers>
#include <vector>

#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingSettings.h"
#include "win/WinNumberText.h"

namespace {

using Kind = PnAttributeTypeInfo::Kind;

// Turns numbers into display text and fills numbered templates. format() takes places, factor and
// suffix from the attribute's kind, lets the drawing's settings replace the places, then scales
// and writes the value. fillTemplate() stands apart and works on texts alone.
struct Presentation {
  int places = 3;
  double factor = 1.0;
  const wchar_t* suffix = L"";
};

Presentation presentationOf(std::uint32_t attributeId) {
  const PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfo(attributeId);
  if (info == nullptr) return {};
  switch (info->kind()) {
    case Kind::eDistance:
    case Kind::eSmallDistance:
    case Kind::eCoordinate:
    case Kind::eElevation:
    case Kind::eStation:
      return {2, 1.0, L""};
    case Kind::eSlope:
    case Kind::ePercent:
      // The value is a ratio: 0.015 is shown as "1.50%".
      return {2, 100.0, L"%"};
    case Kind::eDirection:
    case Kind::eAngle:
      // The value is in radians: pi / 2 is shown as 90.0000.
      return {4, 180.0 / std::numbers::pi, L""};
    default:
      return {};
  }
}

}  // namespace

std::wstring PnvValueFormatter::format(const OxDbDatabase* db, const std::wstring& settingsNode,
                                       std::uint32_t attributeId, double value) {
  Presentation shown = presentationOf(attributeId);
  int places = 0;
  // A setting outside 0 to 12 is ignored and the kind's places stand; factor and suffix are not
  // affected by settings.
  if (PnvDrawingSettings::getInteger(db, settingsNode, attributeId, places) && places >= 0 && places <= 12)
    shown.places = places;
  return winFixedWText(value * shown.factor, shown.places) + shown.suffix;
}

std::wstring PnvValueFormatter::fillTemplate(const std::wstring& text, std::initializer_list<std::wstring> values) {
  const std::vector<std::wstring> texts(values);
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only one digit is read, so "%10" is the first text followed by "0".
    if (text[i] == L'%' && i + 1 < text.size() && text[i + 1] >= L'1' && text[i + 1] <= L'9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - L'1');
      if (index < texts.size()) {
        // The inserted text is not scanned again, so a "%2" inside it stays.
        out += texts[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
