// PnuCatalogTableCheck.cpp — the table file check: loads, required elements, row counts.
#include "catalog/tools/PnuCatalogTableCheck.h"

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeView.h"

namespace {

bool matches(const ComXmlDocument& document, const wchar_t* pattern) {
  try {
    return !document.selectSingleNode(pattern).isNull();
  } catch (const ComError&) {
    return false;
  }
}

int countChildren(const ComXmlNodeView& element, const char* name) {
  int count = 0;
  for (ComXmlNodeView child = element.firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.isElementNamed(name)) ++count;
  return count;
}

}  // namespace

bool checkPartTableFile(const PnuCatalogXmlPart&, const EvRmCString& relativeName, const EvRmCString& folder) {
  ComXmlDocument document;
  if (!createXmlDomDocument(document, folder + relativeName)) {
    setCatalogLastError(eCatErrTableRead);
    return false;
  }
  if (!matches(document, L"//SitePart") && !matches(document, L"//pXMLTable") && !matches(document, L"//Table")) {
    setCatalogLastError(eCatErrTableElementMissing);
    return false;
  }
  // The exact child path, not a search at any depth as the reader makes.
  if (!matches(document, L"//ColumnConstView/Images/Image/URL") || !matches(document, L"//ColumnConstView/Recipe")) {
    setCatalogLastError(eCatErrTableElementMissing);
    return false;
  }
  return checkTableRowCounts(document);
}

bool checkTableRowCounts(const ComXmlDocument& document) {
  if (document.isNull()) return false;
  const ComXmlNodeView root = document.view();
  const ComXmlNodeView unique = root.firstDescendantNamed("ColumnUnique");
  const int rows = unique.isNull() ? 0 : countChildren(unique, "RowUnique");
  for (ComXmlNodeView column = root.firstDescendantNamed("Column"); !column.isNull(); column = column.nextSibling()) {
    if (!column.isElementNamed("Column")) continue;
    if (countChildren(column, "Row") != rows) {
      setCatalogLastError(eCatErrTableRowCount);
      return false;
    }
  }
  return true;
}
