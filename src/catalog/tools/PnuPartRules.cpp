// PnuPartRules.cpp — valid file names and the context tests of the rules objects.
#include "catalog/tools/PnuPartRules.h"

#include <string_view>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnValidationContextIds.h"
#include "parts/PnPartDataIds.h"

bool isValidFileNameChar(wchar_t c) {
  static constexpr std::wstring_view kRefused = L"\"*/:<>?\\|";
  return kRefused.find(c) == std::wstring_view::npos;
}

bool isCatalogIdOrCustomSizeContext(int contextId) {
  return contextId == PnContextId::eUndefined || contextId == PnContextId::eCatalogId ||
         contextId == PnValidationContext::eCustomSize || contextId == PnValidationContext::eAnyCatalogId;
}

// The catalog's own name check replaces exactly the characters isValidFileNameChar refuses.
bool PnuPartRules::makeValidFileName(const EvRmCString& text, EvRmCString& name) { return sanitizeCatalogName(text, name); }
