// PnuCatalogTableCheck.cpp — the table file check: loads, required elements, row counts.
#include "catalog/tools/PnuCatalogTableCheck.h"

#include "catalog/PnCatalogLastError.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeView.h"

namespace {

bool matches(const ComXmlDocument& document, const wchar_t* pattern) {
  return !selectFirstXmlNode(document, pattern).isNull();
}

int countChildren(const ComXmlNodeView& element, const char* name) {
  int count = 0;
  for (ComXmlNodeView child = element.firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.isElementNamed(name)) ++count;
  return count;
}

// Whether "//SitePart", "//pXMLTable" or "//Table" matches: the document element of one of
// the names (the usual file), else any element of them.
bool hasTableRoot(const ComXmlDocument& document) {
  static const char* const kRoots[] = {"SitePart", "pXMLTable", "Table"};
  const ComXmlNodeView root = document.documentElement().view();
  for (const char* name : kRoots)
    if (root.isElementNamed(name)) return true;
  return document.view().hasDescendantNamed(kRoots, 3);
}

// Whether an element has a child path of element names, each step any child of the name.
bool hasChildPath(const ComXmlNodeView& element, const char* const* names, std::size_t count) {
  if (count == 0) return true;
  for (ComXmlNodeView child = element.firstChild(); !child.isNull(); child = child.nextSibling())
    if (child.isElementNamed(names[0]) && hasChildPath(child, names + 1, count - 1)) return true;
  return false;
}

// "//ColumnConstView/..." as the selection reads it: some view with the child path. The
// first view decides in the usual file; only a file whose first view lacks the path is
// searched further.
bool viewHasPath(const ComXmlDocument& document, const char* const* names, std::size_t count, const wchar_t* pattern) {
  const ComXmlNodeView view = document.view().firstDescendantNamed("ColumnConstView");
  if (view.isNull()) return false;
  return hasChildPath(view, names, count) || matches(document, pattern);
}

}  // namespace

bool checkPartTableFile(const PnuCatalogXmlPart&, const EvRmCString& relativeName, const EvRmCString& folder) {
  ComXmlDocument document;
  return checkPartTableFile(document, relativeName, folder);
}

bool checkPartTableFile(ComXmlDocument& document, const EvRmCString& relativeName, const EvRmCString& folder) {
  // Elements keep their texts, as the table reader wants them.
  const bool loaded = createXmlDomDocument(document, folder + relativeName, true);
  return checkLoadedPartTableFile(document, loaded);
}

bool checkLoadedPartTableFile(const ComXmlDocument& document, bool loaded) {
  if (!loaded) {
    setCatalogLastError(eCatErrTableRead);
    return false;
  }
  if (!hasTableRoot(document)) {
    setCatalogLastError(eCatErrTableElementMissing);
    return false;
  }
  // The exact child path, not a search at any depth as the reader makes.
  static const char* const kImageUrl[] = {"Images", "Image", "URL"};
  static const char* const kRecipe[] = {"Recipe"};
  if (!viewHasPath(document, kImageUrl, 3, L"//ColumnConstView/Images/Image/URL") ||
      !viewHasPath(document, kRecipe, 1, L"//ColumnConstView/Recipe")) {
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
