// PnuCatalogXmlPartRead.cpp — reading part-family table files into raw tables.
#include <functional>
#include <string>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComVariant.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnFieldHeaderXmlReader.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "win/WinNoCase.h"

namespace {

// Element and attribute names of a part-family table file.
constexpr wchar_t kRowUnique[] = L"RowUnique";
constexpr wchar_t kColumn[] = L"Column";
constexpr wchar_t kRow[] = L"Row";
constexpr wchar_t kColumnConstList[] = L"ColumnConstList";
constexpr wchar_t kColumnRangeList[] = L"ColumnRangeList";
constexpr wchar_t kColumnConst[] = L"ColumnConst";
constexpr wchar_t kColumnCalc[] = L"ColumnCalc";
constexpr wchar_t kItem[] = L"Item";
constexpr wchar_t kRangeVal[] = L"rangeVal";
constexpr wchar_t kPathsRelativeTo[] = L"pathsRelativeTo";
constexpr wchar_t kRelativeToTable[] = L"Table";
constexpr wchar_t kImageHref[] = L"xlink:href";

// The row-id column every basic row starts with.
constexpr int kRowIdContext = 211;
constexpr wchar_t kRowIdCode[] = L"BTRowID";
constexpr wchar_t kRowIdDescription[] = L"Basic Table Row ID";
// The column whose boolean value is the table's custom-sizing flag.
constexpr int kCustomSizingContext = 214;

// A column's header while the column is read. The reader holds a reference of its own, so
// a field dropped on the way cannot take the header with it; a header no field took is
// deleted at the end, one that fields share lives on with them.
class ColumnHeader {
public:
  ColumnHeader() : m_header(new PnDataFieldHeader) { m_header->addRef(); }
  ~ColumnHeader() {
    m_header->release();
    if (m_header->getRefCount() == 0) delete m_header;
  }
  ColumnHeader(const ColumnHeader&) = delete;
  ColumnHeader& operator=(const ColumnHeader&) = delete;

  PnDataFieldHeader* get() const { return m_header; }
  PnDataFieldHeader* operator->() const { return m_header; }
  // A new field sharing the header.
  PnDataField* newField() const { return new PnDataField(m_header); }

private:
  PnDataFieldHeader* m_header;
};

bool isElementNamed(const ComXmlNode& node, const wchar_t* name) {
  return node.nodeType() == ComXmlNodeType::eElement && node.nodeName() == name;
}

// The element the pattern selects first and its following siblings of the same name;
// other nodes between them are passed over. False as soon as `visit` answers false.
bool forEachSection(const ComXmlNode& from, const wchar_t* pattern, const wchar_t* name,
                    const std::function<bool(const ComXmlNode&)>& visit) {
  for (ComXmlNode node = from.selectSingleNode(pattern); !node.isNull(); node = node.nextSibling())
    if (isElementNamed(node, name) && !visit(node)) return false;
  return true;
}

// As forEachSection, for column elements: each one's header is read and given the data
// source; a column whose header is rejected is skipped.
bool forEachColumn(const ComXmlNode& from, const wchar_t* pattern, const wchar_t* name, std::uint32_t dataSource,
                   const std::function<bool(const ComXmlNode&, ColumnHeader&)>& visit) {
  return forEachSection(from, pattern, name, [&](const ComXmlNode& column) {
    ColumnHeader header;
    if (!readFieldHeaderFromXml(column, *header.get())) return true;
    header->setDataSource(dataSource);
    return visit(column, header);
  });
}

// The element children of that name, in order. False as soon as `visit` answers false.
bool forEachChild(const ComXmlNode& parent, const wchar_t* name, const std::function<bool(const ComXmlNode&)>& visit) {
  for (const ComXmlNode& child : parent.childElements())
    if (child.nodeName() == name && !visit(child)) return false;
  return true;
}

// A cell text by the column's data type: texts unchanged, numbers as "%lf" and "%d" scan
// them (0 when they do not), truth values by the variant conversion. False only for a
// truth value the conversion rejects, or a column of no known type.
bool setCellValue(PnDataField& field, const std::wstring& text) {
  switch (field.getHeader()->getDataType()) {
    case PnDataType::eString:
      field.setStringValue(text);
      return true;
    case PnDataType::eDouble: {
      double value = 0.0;
      scanLeadingDouble(text, value);
      field.setDoubleValue(value);
      return true;
    }
    case PnDataType::eInteger: {
      int value = 0;
      scanLeadingInt(text, value);
      field.setIntValue(value);
      return true;
    }
    case PnDataType::eBoolean: {
      bool value = false;
      ComVariantStatus status = ComVariantStatus::eOk;
      if (!ComVariant::fromText(text).toBool(value, status)) return false;
      field.setBoolValue(value);
      return true;
    }
    default:
      return false;
  }
}

// A new field of the column valued from the element's text; null when the text does not
// convert.
PnDataField* newCell(const ColumnHeader& header, const ComXmlNode& element) {
  PnDataField* field = header.newField();
  if (setCellValue(*field, element.typedValue())) return field;
  delete field;
  return nullptr;
}

// With minimum, maximum and default all set, the default becomes the range's one value.
void resetRangeToDefault(PnDataList& list) {
  const PnDataField* defaultField = list.getDefaultField();
  if (list.getMinField() == nullptr || list.getMaxField() == nullptr || defaultField == nullptr) return;
  while (list.getElementCount() > 0) list.removeElementAt(list.getElementCount() - 1);
  list.appendElement(new PnDataField(*defaultField));
}

// Reads "pathsRelativeTo" of the view into the table; true when paths are relative to
// the table file.
bool readPathsRelativeTo(const ComXmlNode& view, PnDataRawTable& table) {
  const bool relativeToTable = WinNoCase::equals(view.getAttribute(kPathsRelativeTo).value_or(L""), kRelativeToTable);
  table.setRelativePathPreference(!relativeToTable);
  return relativeToTable;
}

// A reference made a full path: the catalog folder or the table file's folder, directly
// followed by the reference; an empty reference stays empty.
EvRmCString fullPathOf(const std::wstring& reference, bool relativeToTable, const EvRmCString& catalogFolder,
                       const EvRmCString& tablePath) {
  if (reference.empty()) return {};
  return (relativeToTable ? PnCatalogUtils::getFolderOfFile(tablePath) : catalogFolder) + reference;
}

ComXmlNode selectView(const ComXmlDocument& document) { return document.selectSingleNode(L"//ColumnConstView"); }

void setCustomSizingFlag(PnDataRawTable& table) {
  PnDataField* field = nullptr;
  const bool found = table.findColumnField(kCustomSizingContext, field) != PnDataRawTable::eAnyKind && field != nullptr;
  const bool isBoolean = found && field->getHeader()->getDataType() == PnDataType::eBoolean;
  table.setCustomSizing(isBoolean ? field->getBoolValue() : true);
}

}  // namespace

bool PnuCatalogXmlPart::readPartFamilyTable(const EvRmCString& relativeName, const EvRmCString& catalogFolder,
                                            PnDataRawTable& table) const {
  const EvRmCString tablePath = catalogFolder + relativeName;
  ComXmlDocument document;
  if (!createXmlDomDocument(document, tablePath)) return false;
  table.reset();
  const bool sectionsRead = readBasicColumns(document, table) && readConstListColumns(document, table) &&
                            readRangeColumns(document, table) && readConstantColumns(document, table) &&
                            readCalcColumns(document, table);
  setCustomSizingFlag(table);
  if (!sectionsRead) return false;
  if (!readTableImage(document, catalogFolder, tablePath, table)) return false;
  return readTableRecipe(document, catalogFolder, tablePath, table);
}

bool PnuCatalogXmlPart::readUniqueRows(const ComXmlDocument& document, PnDataRawTable& table) const {
  const ComXmlNode unique = document.selectSingleNode(L"//ColumnUnique");
  if (unique.isNull()) return true;
  ColumnHeader rowId;
  rowId->setContextId(kRowIdContext);
  rowId->setContextName(PnNetworkPartEnumMapMgr::getContextName(kRowIdContext));
  rowId->setCode(kRowIdCode);
  rowId->setDescription(kRowIdDescription);
  rowId->setDataType(PnDataType::eString);
  rowId->setDataSource(PnDataSource::eBasicTable);
  rowId->setVisible(false);
  rowId->setIndex(0);
  return forEachChild(unique, kRowUnique, [&](const ComXmlNode& child) {
    auto* row = new PnDataRecord;
    PnDataField* field = rowId.newField();
    field->setStringValue(child.typedValue());
    row->appendField(field);
    table.appendRow(row);
    return true;
  });
}

bool PnuCatalogXmlPart::readBasicColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  if (!readUniqueRows(document, table)) return false;
  const int rowCount = table.getRowCount();
  return forEachColumn(document, L"//Column", kColumn, PnDataSource::eBasicTable,
                       [&](const ComXmlNode& column, ColumnHeader& header) {
    int row = 0;
    return forEachChild(column, kRow, [&](const ComXmlNode& cell) {
      if (row >= rowCount) return false;
      PnDataField* field = newCell(header, cell);
      if (field != nullptr) table.getRowAt(row++)->appendField(field);
      return field != nullptr;
    });
  });
}

bool PnuCatalogXmlPart::readConstListColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return forEachColumn(document, L".//ColumnConstList", kColumnConstList, PnDataSource::eFixedList,
                       [&](const ComXmlNode& column, ColumnHeader& header) {
    auto* list = new PnDataList;
    table.appendConstListColumn(list);
    return forEachChild(column, kItem, [&](const ComXmlNode& item) {
      PnDataField* field = newCell(header, item);
      if (field != nullptr) list->appendElement(field);
      return field != nullptr;
    });
  });
}

bool PnuCatalogXmlPart::readRangeColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return forEachColumn(document, L".//ColumnRangeList", kColumnRangeList, PnDataSource::eRangeList,
                       [&](const ComXmlNode& column, ColumnHeader& header) {
    auto* list = new PnDataList;
    table.appendRangeColumn(list);
    const bool itemsRead = forEachChild(column, kItem, [&](const ComXmlNode& item) {
      // A range is numeric: an item of a text or truth-value column fails the read.
      const std::uint32_t dataType = header->getDataType();
      if (dataType != PnDataType::eDouble && dataType != PnDataType::eInteger) return false;
      PnDataField* field = header.newField();
      setCellValue(*field, item.typedValue());
      const std::wstring bound = item.getAttribute(kRangeVal).value_or(L"");
      if (WinNoCase::equals(bound, L"Min")) {
        list->setMinField(field);
      } else if (WinNoCase::equals(bound, L"Max")) {
        list->setMaxField(field);
      } else if (WinNoCase::equals(bound, L"Default")) {
        list->setDefaultField(field);
      } else {
        delete field;
      }
      return true;
    });
    if (!itemsRead) return false;
    resetRangeToDefault(*list);
    return true;
  });
}

bool PnuCatalogXmlPart::readConstantColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return forEachColumn(document, L"//ColumnConst", kColumnConst, PnDataSource::eConstant,
                       [&](const ComXmlNode& column, ColumnHeader& header) {
    PnDataField* field = newCell(header, column);
    if (field != nullptr) table.appendConstantColumn(field);
    return field != nullptr;
  });
}

bool PnuCatalogXmlPart::readCalcColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return forEachColumn(document, L".//ColumnCalc", kColumnCalc, PnDataSource::eCalculated,
                       [&](const ComXmlNode& column, ColumnHeader& header) {
    // The column holds its expression as text; the declared type is what it evaluates to.
    header->setCalcValueType(header->getDataType());
    header->setDataType(PnDataType::eString);
    PnDataField* field = header.newField();
    field->setStringValue(column.typedValue());
    table.insertCalcColumn(table.getCalcColumnCount(), field);
    return true;
  });
}

bool PnuCatalogXmlPart::readTableImage(const ComXmlDocument& document, const EvRmCString& catalogFolder,
                                       const EvRmCString& tablePath, PnDataRawTable& table) const {
  const ComXmlNode view = selectView(document);
  if (view.isNull()) return false;
  const bool relativeToTable = readPathsRelativeTo(view, table);
  const ComXmlNode image = view.selectNodes(L".//Image").item(0);
  if (image.isNull()) return false;
  const ComXmlNode url = image.selectSingleNode(L".//URL[@xlink:href]");
  if (url.isNull()) return false;
  table.setImagePath(fullPathOf(url.getAttribute(kImageHref).value_or(L""), relativeToTable, catalogFolder, tablePath));
  return true;
}

bool PnuCatalogXmlPart::readTableRecipe(const ComXmlDocument& document, const EvRmCString& catalogFolder,
                                        const EvRmCString& tablePath, PnDataRawTable& table) const {
  const ComXmlNode view = selectView(document);
  if (view.isNull()) return false;
  const bool relativeToTable = readPathsRelativeTo(view, table);
  const ComXmlNode recipe = view.selectSingleNode(L".//Recipe");
  if (recipe.isNull()) return false;
  table.setRecipePath(fullPathOf(recipe.typedValue(), relativeToTable, catalogFolder, tablePath));
  return true;
}
