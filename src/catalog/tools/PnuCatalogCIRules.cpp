// PnuCatalogCIRules.cpp — rule settings read from a catalog document.
#include "catalog/tools/PnuCatalogCIRules.h"

#include "com/ComXmlNode.h"
#include "win/WinNoCase.h"

int PnuCatalogCIRules::readRelativePathPreference(const ComXmlNode& document) const {
  if (document.isNull()) return 1;
  const ComXmlNode preference = document.selectSingleNode(L"//RelativePathPreference");
  if (preference.isNull()) return 1;
  return WinNoCase::equals(preference.typedValue(), L"Table") ? 0 : 1;
}
