// PnLandLabelText.cpp — label texts from their fields.
#include "land/PnLandLabelText.h"

#include "land/PnDbFeatureLabel.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvValueFormatter.h"

namespace {

constexpr wchar_t kFieldOpen[] = L"<[";
constexpr wchar_t kFieldClose[] = L"]>";

std::wstring fieldText(const PnDbFeatureLabel& label, const std::wstring& name) {
  const std::uint32_t id = PnvAttributeRegistry::instance().findId(name);
  if (id == 0) return {};
  PnAttribute value(id);
  const std::uint32_t kind = value.kind();
  if (kind == PnAttribute::eReal || kind == PnAttribute::eValueObject) {
    if (!label.getAttribute(value, nullptr)) return {};
    double real = value.realValue();
    if (value.hasValueObject() && value.computeRealIntoCache()) real = *value.realCacheSlot();
    return PnvValueFormatter::format(label.database(), L"", id, real);
  }
  if (PnAttribute::isIntegerKind(kind) && kind != PnAttribute::eIntegerCode) {
    if (!label.getAttribute(value, nullptr)) return {};
    return std::to_wstring(value.intValue());
  }
  // Everything else is asked in text form (names, texts, sides).
  PnAttribute text = PnAttribute::forKind(PnAttribute::eString);
  text.setId(id);
  return label.getAttribute(text, nullptr) ? std::wstring(text.text()) : std::wstring();
}

}  // namespace

std::wstring PnLandLabelText::compose(const PnDbFeatureLabel& label, const std::wstring& contents) {
  std::wstring result;
  std::size_t pos = 0;
  while (pos < contents.size()) {
    const std::size_t open = contents.find(kFieldOpen, pos);
    const std::size_t close = open == std::wstring::npos ? open : contents.find(kFieldClose, open + 2);
    if (close == std::wstring::npos) {
      result.append(contents, pos);
      break;
    }
    result.append(contents, pos, open - pos);
    result += fieldText(label, contents.substr(open + 2, close - open - 2));
    pos = close + 2;
  }
  return result;
}
