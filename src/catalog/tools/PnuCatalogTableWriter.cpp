// PnuCatalogTableWriter.cpp — a raw table appended to its template and saved as a part-family table file.
#include "catalog/tools/PnuCatalogTableWriter.h"

#include <cwchar>

#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogWritePath.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuXmlIndentRewrite.h"
#include "com/ComError.h"
#include "com/ComXmlDocument.h"
#include "parts/PnPartDataIds.h"
#include "win/WinFile.h"
#include "win/WinPath.h"

namespace {

// Fills a loaded template document with the columns of a raw table and saves it as a part-family
// table file. Both file writers run fillTemplate and end with saveTableFile; the one for a catalog
// folder first resolves its target and, between the two, sets the image and recipe references. An
// element that cannot be made is mostly passed over, while a missing row id or an empty list stops
// the write before saving. The document lives in memory until then, so such a stop leaves no
// half-written file.
constexpr wchar_t kCalcPrefix[] = L"CCA";

// A new element appended last to the parent; null when it cannot be made. A column that
// cannot be completed is left as it is: the write goes on.
ComXmlElement appendElement(ComXmlDocument& document, ComXmlNode parent, const wchar_t* name) {
  // A null parent gives a null child, so when a column could not be made its cells or items are
  // dropped with it and the callers need no check of their own.
  if (parent.isNull()) return ComXmlElement();
  try {
    return ComXmlElement(parent.appendChild(document.createElement(name)));
  } catch (const ComError&) {
    return ComXmlElement();
  }
}

EvRmCString numbered(const wchar_t* prefix, int number) { return EvRmCString::format(L"%ls%d", prefix, number); }

// A type outside these four gives an empty word, so the attribute is still written, but empty.
const wchar_t* dataTypeWord(std::uint32_t dataType) {
  switch (dataType) {
    case PnDataType::eDouble: return L"float";
    case PnDataType::eInteger: return L"int";
    case PnDataType::eBoolean: return L"bool";
    case PnDataType::eString: return L"string";
    default: return L"";
  }
}

// The value as the reader reads it back.
EvRmCString valueText(const PnDataField* field) {
  const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
  if (header == nullptr) return {};
  switch (header->getDataType()) {
    // Doubles are rounded to four decimals: 12.34567 is filed as 12.3457, and 0.00004 as 0.0000.
    case PnDataType::eDouble: return EvRmCString::format(L"%.4f", field->getDoubleValue());
    case PnDataType::eInteger: return EvRmCString::format(L"%d", field->getIntValue());
    case PnDataType::eBoolean: return field->getBoolValue() ? L"1" : L"0";
    case PnDataType::eString: return field->getStringValue();
    default: return {};
  }
}

// "ColumnUnique" and the "Column"s; false for a row without a row id.
bool writeBasicColumns(ComXmlDocument& document, const ComXmlElement& tableElement, const PnDataRawTable& table) {
  // A table without rows gets no "ColumnUnique" at all and still counts as written.
  if (table.getRowCount() == 0) return true;
  const PnDataRecord* first = table.getRowAt(0);
  // The first row sets the number of columns; fields a later row holds beyond that are not
  // written.
  const int positions = first != nullptr ? first->getFieldCount() : 0;
  const ComXmlElement unique = appendElement(document, tableElement, L"ColumnUnique");
  setXmlAttribute(unique, L"desc", L"Primary Key");
  setXmlAttribute(unique, L"datatype", L"string");
  setXmlAttribute(unique, L"name", L"UUID");
  setXmlAttribute(unique, L"visible", L"0");
  // The file is laid out by column, so the outer loop walks field positions and the inner one the
  // rows: each pass completes one "Column" before the next begins.
  for (int c = 0; c < positions; ++c) {
    ComXmlElement column;
    for (int r = 0; r < table.getRowCount(); ++r) {
      const PnDataRecord* row = table.getRowAt(r);
      if (row == nullptr) return false;
      // The row ids are written during the first position's pass only, which gives one "RowUnique"
      // per row wherever the id field stands in the record.
      if (c == 0) {
        PnDataField* rowId = nullptr;
        if (!row->findFieldByType(PnContextId::eBasicTableRowId, rowId)) return false;
        const ComXmlElement element = appendElement(document, unique, L"RowUnique");
        setXmlAttribute(element, L"id", numbered(L"r", r));
        EvRmCString id;
        rowId->getValueString(id);
        setXmlElementText(element, id);
      }
      // A row shorter than the first gets an empty cell, so later rows stay in line.
      const PnDataField* field = c < row->getFieldCount() ? row->getFieldAt(c) : nullptr;
      // The row id is already filed under "ColumnUnique", so its position makes no "Column".
      // Column ids keep the position number: with the id field at position 0, the first column is
      // C1. Rows need the id at the same position, or a column's "Row" count would differ from the
      // "RowUnique" count that checkTableRowCounts compares.
      if (field != nullptr && field->getContextId() == PnContextId::eBasicTableRowId) continue;
      if (r == 0) {
        // The first row's field describes the whole column; later rows add only their values.
        column = appendElement(document, tableElement, L"Column");
        writeColumnAttributes(document, column, field, L"C", c);
      }
      // Still null here when the first row holds the row id at this position or the element could
      // not be made.
      if (column.isNull()) continue;
      const ComXmlElement cell = appendElement(document, column, L"Row");
      setXmlAttribute(cell, L"id", numbered(L"r", r));
      writeFieldValueText(document, cell, field);
    }
  }
  return true;
}

bool writeConstListColumns(ComXmlDocument& document, const ComXmlElement& tableElement, const PnDataRawTable& table) {
  int number = 0;
  for (int k = 0; k < table.getConstListColumnCount(); ++k) {
    const PnDataList* list = table.getConstListColumnAt(k);
    if (list == nullptr) continue;
    // The first element describes the column, so an empty list has nothing to write from and ends
    // the whole write.
    if (list->getElementCount() == 0) return false;
    const ComXmlElement column = appendElement(document, tableElement, L"ColumnConstList");
    // The number rises before use and null lists take none, so ids run CCL1, CCL2 without gaps,
    // while the items below count from i0.
    writeColumnAttributes(document, column, list->getFirstElement(), L"CCL", ++number);
    for (int i = 0; i < list->getElementCount(); ++i) {
      const ComXmlElement item = appendElement(document, column, L"Item");
      setXmlAttribute(item, L"id", numbered(L"i", i));
      writeFieldValueText(document, item, list->getElementAt(i));
    }
  }
  return true;
}

bool writeConstantAndCalcColumns(ComXmlDocument& document, const ComXmlElement& tableElement,
                                 const PnDataRawTable& table) {
  for (int k = 0; k < table.getConstantColumnCount(); ++k) {
    const PnDataField* field = table.getConstantColumnAt(k);
    // The catalog id is the catalog's, stamped on when the table is read: it is not filed.
    if (field == nullptr || field->getContextId() == PnContextId::eCatalogId) continue;
    const ComXmlElement column = appendElement(document, tableElement, L"ColumnConst");
    // The id uses the position in the table, so skipped fields leave gaps: with the catalog id at
    // position 1, the columns are CC0 and CC2.
    writeColumnAttributes(document, column, field, L"CC", k);
    writeFieldValueText(document, column, field);
  }
  int number = 0;
  for (int k = 0; k < table.getCalcColumnCount(); ++k) {
    const PnDataField* field = table.getCalcColumnAt(k);
    if (field == nullptr) continue;
    const ComXmlElement column = appendElement(document, tableElement, L"ColumnCalc");
    // Unlike the constants, calculated columns count only those written, from CCA0 without gaps.
    writeColumnAttributes(document, column, field, kCalcPrefix, number++);
    writeFieldValueText(document, column, field);
  }
  return true;
}

// The template filled with the table's sections; the template's own message on a load failure.
bool fillTemplate(ComXmlDocument& document, const EvRmCString& templateFolder, const PnDataRawTable& table) {
  if (!PnuCatalogXmlPart::loadTableTemplate(document, templateFolder, table.getRelativePathPreference())) return false;
  ComXmlElement tableElement;
  // The order of the calls is the order of the sections in the file, and the first that fails
  // keeps the rest from running.
  return getDocumentElement(document, tableElement) && writeBasicColumns(document, tableElement, table) &&
         writeConstListColumns(document, tableElement, table) && writeRangeColumns(document, table) &&
         writeConstantAndCalcColumns(document, tableElement, table);
}

// Clears the target's read-only attribute, saves, and rewrites the file indented when asked.
bool saveTableFile(const PnuCatalogXmlPart& handler, ComXmlDocument& document, const EvRmCString& path) {
  // An existing read-only file would make the save fail.
  if (winFileExists(path)) winSetFileNormal(path);
  if (!saveCatalogXmlDocument(document, path)) return false;
  // The rewrite works on the file just saved, so when it fails the answer is false although the
  // new file is already on disk.
  return !handler.getWhiteSpaceFormat() || rewriteXmlFileIndented(path);
}

}  // namespace

bool writeColumnAttributes(ComXmlDocument&, const ComXmlElement& element, const PnDataField* field,
                           const wchar_t* prefix, int number) {
  if (element.isNull()) return false;
  const PnDataFieldHeader* header = field != nullptr ? field->getHeader() : nullptr;
  // Without a header the type stays undefined and its word empty. For a calculated column, a
  // string expression whose result type is eInteger is declared "int"; a result type outside the
  // range tested below leaves it "string".
  std::uint32_t dataType = header ? header->getDataType() : PnDataType::eUndefined;
  // A calculated column holds its expression as text; its declared type is the result's.
  if (header != nullptr && std::wcscmp(prefix, kCalcPrefix) == 0 && dataType == PnDataType::eString &&
      header->getCalcValueType() >= PnDataType::eDouble && header->getCalcValueType() <= PnDataType::eBoolean)
    dataType = header->getCalcValueType();
  bool written = setXmlAttribute(element, L"desc", header ? header->getDescription() : EvRmCString());
  // The call stands left of `&& written` so that it runs even after an earlier attribute failed:
  // all eight are tried, and the answer is true only if each was set. Without a header the texts
  // are empty, visible is 0 and index is -1.
  written = setXmlAttribute(element, L"dataType", dataTypeWord(dataType)) && written;
  written = setXmlAttribute(element, L"unit", header ? header->getUnits() : EvRmCString()) && written;
  written = setXmlAttribute(element, L"name", header ? header->getCode() : EvRmCString()) && written;
  written = setXmlAttribute(element, L"id", numbered(prefix, number)) && written;
  written = setXmlAttribute(element, L"visible", header && header->isVisible() ? L"1" : L"0") && written;
  written = setXmlAttribute(element, L"context", header ? header->getContextName() : EvRmCString()) && written;
  written = setXmlAttribute(element, L"index", EvRmCString::format(L"%d", header ? header->getIndex() : -1)) && written;
  return written;
}

bool writeFieldValueText(ComXmlDocument&, const ComXmlElement& element, const PnDataField* field) {
  return setXmlElementText(element, valueText(field));
}

bool writeRangeColumns(ComXmlDocument& document, const PnDataRawTable& table) {
  ComXmlElement tableElement;
  if (!getDocumentElement(document, tableElement)) return false;
  int number = 0;
  for (int k = 0; k < table.getRangeColumnCount(); ++k) {
    const PnDataList* list = table.getRangeColumnAt(k);
    if (list == nullptr) continue;
    // Null lists take no number, so ids start at CCR1 without gaps. An empty list ends the write,
    // as with the constant lists.
    if (list->getElementCount() == 0 || !writeRangeColumn(document, tableElement, *list, ++number)) return false;
  }
  return true;
}

bool writeRangeColumn(ComXmlDocument& document, const ComXmlElement& tableElement, const PnDataList& list,
                      int number) {
  const ComXmlElement column = appendElement(document, tableElement, L"ColumnRangeList");
  // A column that cannot be made is not an error here; the write goes on without it.
  if (column.isNull()) return true;
  // The default value's field describes the column, but only when all three fields exist;
  // otherwise the column carries no attributes and just the items that are there.
  if (list.getMinField() != nullptr && list.getMaxField() != nullptr && list.getDefaultField() != nullptr)
    writeColumnAttributes(document, column, list.getDefaultField(), L"CCR", number);
  // The answers are not looked at, as a missing field only leaves out its item. Item ids are fixed
  // by role: without a minimum the column holds i1 and i2.
  writeRangeItem(document, column, L"Min", list.getMinField(), 0);
  writeRangeItem(document, column, L"Max", list.getMaxField(), 1);
  writeRangeItem(document, column, L"Default", list.getDefaultField(), 2);
  return true;
}

bool writeRangeItem(ComXmlDocument& document, const ComXmlElement& listElement, const wchar_t* rangeValue,
                    const PnDataField* field, int itemNumber) {
  if (field == nullptr) return false;
  const ComXmlElement item = appendElement(document, listElement, L"Item");
  return setXmlAttribute(item, L"id", numbered(L"i", itemNumber)) && setXmlAttribute(item, L"rangeVal", rangeValue) &&
         writeFieldValueText(document, item, field);
}

bool writeRecipeReference(ComXmlDocument& document, const EvRmCString& catalogFolder, const EvRmCString&,
                          const PnDataRawTable& table) {
  ComXmlElement view;
  if (!PnuCatalogXmlPart::readRecipeView(document, view)) return false;
  // The leading dot keeps the search below the view element, so a "Recipe" elsewhere in the
  // document is not taken.
  const ComXmlNode recipe = selectFirstXmlNode(view, L".//Recipe");
  const EvRmCString& path = table.getRecipePath();
  // The table's path preference chooses between a path relative to the catalog folder and the bare
  // file name; fillTemplate passes the same preference when it loads the template.
  return setXmlElementText(recipe, table.getRelativePathPreference() ? PnCatalogUtils::makeRelativeToFolder(catalogFolder, path)
                                                           : PnCatalogUtils::getFileNameOfPath(path));
}

bool getDocumentElement(const ComXmlDocument& document, ComXmlElement& element) {
  // The null document is tested before its element is asked for. `element` is overwritten in
  // either case, so after a false answer it is null.
  element = document.isNull() ? ComXmlElement() : document.documentElement();
  return !element.isNull();
}

bool writePartFamilyTableXml(const PnuCatalogXmlPart& handler, const EvRmCString& templateFolder,
                             const EvRmCString& catalogFolder, const PnDataPartLookup& lookup,
                             const PnDataRawTable& table) {
  EvRmCString relative;
  EvRmCString path;
  // A target outside the catalog folder is refused before anything is loaded.
  if (!PnCatalogWritePath::resolveFile(catalogFolder, lookup.getTableUrl(), relative, path)) {
    // No full path was resolved at this point, so the message names the table by its URL relative
    // to the catalog folder.
    printTableFileNotWritten(PnCatalogUtils::makeRelativeToFolder(catalogFolder, lookup.getTableUrl()));
    return false;
  }
  ComXmlDocument document;
  EvRmCString cleaned;
  // Each step runs only if those before it succeeded, and saving comes last, so an earlier failure
  // leaves an existing target as it was. The name step only decides whether to go on: the file is
  // saved under `path`, not under the cleaned name.
  const bool written =
      fillTemplate(document, templateFolder, table) &&
      PnuCatalogXmlPart::setRecipeImageHref(document, catalogFolder, path, table) &&
      writeRecipeReference(document, catalogFolder, path, table) &&
      sanitizeCatalogName(winPathRemoveExtension(PnCatalogUtils::getFileNameOfPath(relative)), cleaned) &&
      saveTableFile(handler, document, path);
  if (!written) printTableFileNotWritten(path);
  return written;
}

// The output path is used as given, and the image and recipe references stay as the template has
// them.
bool writePartFamilyTableXmlFromTemplate(const PnuCatalogXmlPart& handler, const EvRmCString& templateFolder,
                                         const EvRmCString& outputPath, const PnDataRawTable& table) {
  ComXmlDocument document;
  const bool written = fillTemplate(document, templateFolder, table) && saveTableFile(handler, document, outputPath);
  if (!written) printTableFileNotWritten(outputPath);
  return written;
}
