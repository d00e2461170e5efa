// PnvTextConversion.cpp — stored names and GUID texts.
#include "pnv/PnvTextConversion.h"

#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvValueFormatter.h"
#include "win/WinGuid.h"

// Converts between plain texts and attributes: names are wrapped as string attributes under the
// common name id and unwrapped again, and values are rendered for display. Unwrapping gives an
// empty string for a kind that is not text, while valueText reports failure through its status.
PnAttribute PnvTextConversion::toStoredName(const std::wstring& text, int) {
  PnAttribute stored = PnAttribute::forKind(PnAttribute::eString);
  stored.setId(PnCommonAttribute::kName);
  stored.setText(text);
  return stored;
}

std::wstring PnvTextConversion::textOf(const PnAttribute& stored) {
  return PnAttribute::isTextKind(stored.kind()) ? std::wstring(stored.text()) : std::wstring();
}

std::wstring PnvTextConversion::guidText(const WinGuid& guid) { return guid.toString(true); }

Oxad::ErrorStatus PnvTextConversion::valueText(const PnAttribute& value, std::wstring& text, const OxDbDatabase* db) {
  // Cleared first so that both failure returns leave the text empty instead of keeping the
  // caller's old content.
  text.clear();
  // A value object takes precedence over the kind: if it gives no real, the call fails without
  // trying the attribute's own value.
  if (value.hasValueObject()) {
    double real = 0.0;
    if (!value.valueObject()->getReal(real)) return Oxad::eNotApplicable;
    text = PnvValueFormatter::format(db, L"PnPipe", value.id(), real);
    return Oxad::eOk;
  }
  const std::uint32_t kind = value.kind();
  if (PnAttribute::isTextKind(kind)) {
    text = value.text();
    return Oxad::eOk;
  }
  if (kind == PnAttribute::eReal) {
    text = PnvValueFormatter::format(db, L"PnPipe", value.id(), value.realValue());
    return Oxad::eOk;
  }
  if (PnAttribute::isIntegerKind(kind)) {
    text = std::to_wstring(value.intValue());
    return Oxad::eOk;
  }
  return Oxad::eInvalidInput;
}
