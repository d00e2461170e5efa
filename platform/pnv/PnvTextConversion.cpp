// PnvTextConversion.cpp — stored names and GUID texts.
#include "pnv/PnvTextConversion.h"

#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "win/WinGuid.h"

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
