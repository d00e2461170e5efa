// PnuCatalogXmlPartRead.cpp — reading part-family table files into raw tables.
#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
#include "com/ComXmlNodeView.h"
#include "parts/PnFieldHeaderXmlReader.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnTextNumberReader.h"
#include "win/WinNoCase.h"

namespace {

// Element and attribute names of a part-family table file, as the document holds them.
constexpr char kColumnUnique[] = "ColumnUnique";
constexpr char kRowUnique[] = "RowUnique";
constexpr char kColumn[] = "Column";
constexpr char kRow[] = "Row";
constexpr char kColumnConstList[] = "ColumnConstList";
constexpr char kColumnRangeList[] = "ColumnRangeList";
constexpr char kColumnConst[] = "ColumnConst";
constexpr char kColumnCalc[] = "ColumnCalc";
constexpr char kItem[] = "Item";
constexpr char kRangeVal[] = "rangeVal";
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

private:
  PnDataFieldHeader* m_header;
};

// Makes the fields or records of a read, their storage taken a batch at a time (batches
// growing from a few, for the sections of a few cells); storage left over goes back at the
// end.
template <typename T>
class BatchMaker {
public:
  BatchMaker() = default;
  ~BatchMaker() {
    for (std::size_t i = m_next; i < m_end; ++i) T::operator delete(m_storage[i], sizeof(T));
  }
  BatchMaker(const BatchMaker&) = delete;
  BatchMaker& operator=(const BatchMaker&) = delete;

  template <typename... Args>
  T* make(Args... args) {
    if (m_next == m_end) {
      const std::size_t batch = m_end == 0 ? kFirstBatch : std::min(2 * m_end, kBatch);
      T::allocateMany(m_storage, batch);
      m_next = 0;
      m_end = batch;
    }
    T* made = ::new (m_storage[m_next]) T(args...);
    ++m_next;
    return made;
  }

private:
  static constexpr std::size_t kFirstBatch = 4;
  static constexpr std::size_t kBatch = 64;
  void* m_storage[kBatch];
  std::size_t m_next = 0;
  std::size_t m_end = 0;
};

// The sections are read straight off the parsed document: names are compared as the
// document's UTF-8, numbers are read from its bytes, and only text values are made wide.

// The sections in reading order. Each starts where the catalog's selection of it ("//name"
// or ".//name" from the document) finds it: the first element of that name in document
// order.
enum Section { eUniqueSection, eBasicSection, eConstListSection, eRangeSection, eConstantSection, eCalcSection,
               eSectionCount };
constexpr const char* kSectionNames[eSectionCount] = {kColumnUnique, kColumn, kColumnConstList,
                                                      kColumnRangeList, kColumnConst, kColumnCalc};

// Finds where the sections start in one walk that does not enter section elements: their
// cells are nearly the whole of a large table, and the reader walks them anyway. Such a
// walk is exact unless an element it did not enter holds a section element. So before a
// section is read, every element left unopened ahead of its start is known to hold none:
// the reader vouched for it (it read the element's children and found only text), or it
// is walked now. When one does hold a section element, the starts of the sections still
// to come are taken from the full walk; those read so far started where it would have.
class SectionScan {
public:
  explicit SectionScan(const ComXmlDocument& document) : m_document(document) {
    m_document.view().firstDescendantsNamed(kSectionNames, eSectionCount, m_first, &m_unopened);
    m_clean.assign(m_unopened.size(), false);
  }

  ComXmlNodeView start(Section section) {
    if (m_exact || m_first[section].isNull()) return m_first[section];
    const std::size_t until = positionOf(m_first[section]);
    for (; m_checked < until; ++m_checked) {
      if (m_clean[m_checked] || !m_unopened[m_checked].hasDescendantNamed(kSectionNames, eSectionCount)) continue;
      m_document.view().firstDescendantsNamed(kSectionNames, eSectionCount, m_first);
      m_exact = true;
      break;
    }
    return m_first[section];
  }
  // Where the scan saw the section start, before anything is checked.
  ComXmlNodeView hint(Section section) const { return m_first[section]; }
  // The element's children were read, and none held anything but text.
  void vouch(ComXmlNodeView element) {
    const std::size_t position = positionOf(element);
    if (position < m_unopened.size()) m_clean[position] = true;
  }

private:
  // The element's place among those left unopened (their count when it is none of them).
  // Sections are read in document order, and so asked for: the last one found and the one
  // after it are tried first, and the index over all of them is made only when both miss.
  std::size_t positionOf(ComXmlNodeView element) {
    if (m_next > 0 && m_unopened[m_next - 1] == element) return m_next - 1;
    if (m_next < m_unopened.size() && m_unopened[m_next] == element) return m_next++;
    if (m_position.empty())
      for (std::size_t i = 0; i < m_unopened.size(); ++i) m_position.emplace(m_unopened[i].identity(), i);
    const auto found = m_position.find(element.identity());
    if (found == m_position.end()) return m_unopened.size();
    m_next = found->second + 1;
    return found->second;
  }

  const ComXmlDocument& m_document;
  ComXmlNodeView m_first[eSectionCount];
  std::vector<ComXmlNodeView> m_unopened;
  std::unordered_map<const void*, std::size_t> m_position;
  std::size_t m_next = 0;
  std::vector<bool> m_clean;
  std::size_t m_checked = 0;
  bool m_exact = false;
};

// Reads cell texts, and notes whether the element being read holds anything but its
// cells and their texts.
class CellReader {
public:
  std::string_view text(ComXmlNodeView element) {
    bool holdsElements = false;
    const std::string_view text = element.text(m_scratch, &holdsElements);
    if (holdsElements) m_plain = false;
    return text;
  }
  // The element children of that name with their texts, in order: visit(cell, text).
  // False as soon as `visit` answers false.
  template <typename Visit>
  bool forEachCell(ComXmlNodeView parent, const char* name, Visit&& visit) {
    return parent.forEachChildText(name, m_scratch, m_plain, visit);
  }
  const PnTextNumberReader& numbers() const { return m_numbers; }
  PnDataField* newField(const ColumnHeader& header) { return m_fields.make(header.get()); }
  PnDataRecord* newRecord() { return m_records.make(); }
  // A section element left unread (a rejected column).
  void skipped() { m_plain = false; }
  // Starts a section element; ends it, answering whether it held only cells and texts.
  void begin() { m_plain = true; }
  bool end() const { return m_plain; }

private:
  std::string m_scratch;
  bool m_plain = true;
  PnTextNumberReader m_numbers;
  BatchMaker<PnDataField> m_fields;
  BatchMaker<PnDataRecord> m_records;
};

// The section element found first and its following siblings of the same name; other
// nodes between them are passed over. Each one the reader reads is vouched for when it
// held nothing but cells. False as soon as `visit` answers false.
template <typename Visit>
bool forEachSection(SectionScan* scan, ComXmlNodeView first, const char* name, CellReader& cells, Visit visit) {
  for (ComXmlNodeView node = first; !node.isNull(); node = node.nextSibling()) {
    if (!node.isElementNamed(name)) continue;
    cells.begin();
    const bool read = visit(node);
    if (read && cells.end() && scan != nullptr) scan->vouch(node);
    if (!read) return false;
  }
  return true;
}

// As forEachSection, for column elements: each one's header is read and given the data
// source; a column whose header is rejected is skipped.
template <typename Visit>
bool forEachColumn(SectionScan* scan, ComXmlNodeView first, const char* name, std::uint32_t dataSource,
                   CellReader& cells, Visit visit) {
  return forEachSection(scan, first, name, cells, [&](ComXmlNodeView column) {
    ColumnHeader header;
    if (!readFieldHeaderFromXml(column, *header.get())) {
      cells.skipped();
      return true;
    }
    header->setDataSource(dataSource);
    return visit(column, header);
  });
}

// A cell text by the column's data type: texts unchanged, numbers as "%lf" and "%d" scan
// them (0 when they do not), truth values by the variant conversion. False only for a
// truth value the conversion rejects, or a column of no known type.
bool setCellValue(PnDataField& field, std::string_view text, const PnTextNumberReader& numbers) {
  switch (field.getHeader()->getDataType()) {
    case PnDataType::eString:
      field.setStringValue(ComXmlNodeView::widen(text));
      return true;
    case PnDataType::eDouble: {
      double value = 0.0;
      numbers.scanLeadingDouble(text, value);
      field.setDoubleValue(value);
      return true;
    }
    case PnDataType::eInteger: {
      int value = 0;
      numbers.scanLeadingInt(text, value);
      field.setIntValue(value);
      return true;
    }
    case PnDataType::eBoolean: {
      // "0" and "1", what tables hold, are the numbers the conversion reads them as.
      bool value = text == "1";
      ComVariantStatus status = ComVariantStatus::eOk;
      if (text != "0" && text != "1" && !ComVariant::fromText(ComXmlNodeView::widen(text)).toBool(value, status))
        return false;
      field.setBoolValue(value);
      return true;
    }
    default:
      return false;
  }
}

// A new field of the column valued from a cell text; null when the text does not convert.
PnDataField* newCell(const ColumnHeader& header, std::string_view text, CellReader& cells) {
  PnDataField* field = cells.newField(header);
  if (setCellValue(*field, text, cells.numbers())) return field;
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

// readTableImage and then readTableRecipe, read through views: each selection becomes the
// walk that finds what it selects first ("//ColumnConstView", ".//Image",
// ".//URL[@xlink:href]", ".//Recipe").
bool readImageAndRecipe(ComXmlNodeView document, const EvRmCString& catalogFolder, const EvRmCString& tablePath,
                        PnDataRawTable& table) {
  const ComXmlNodeView view = document.firstDescendantNamed("ColumnConstView");
  if (view.isNull()) return false;
  const std::string_view relativeTo = view.attribute("pathsRelativeTo").value_or("");
  const bool relativeToTable = WinNoCase::equals(ComXmlNodeView::widen(relativeTo), kRelativeToTable);
  table.setRelativePathPreference(!relativeToTable);
  const ComXmlNodeView image = view.firstDescendantNamed("Image");
  if (image.isNull()) return false;
  const ComXmlNodeView url = image.firstDescendantNamed("URL", "xlink:href");
  if (url.isNull()) return false;
  const std::wstring href = ComXmlNodeView::widen(url.attribute("xlink:href").value_or(""));
  table.setImagePath(fullPathOf(href, relativeToTable, catalogFolder, tablePath));
  const ComXmlNodeView recipe = view.firstDescendantNamed("Recipe");
  if (recipe.isNull()) return false;
  std::string scratch;
  const std::wstring reference = ComXmlNodeView::widen(recipe.text(scratch));
  table.setRecipePath(fullPathOf(reference, relativeToTable, catalogFolder, tablePath));
  return true;
}

// The first field of the context in the order the table's column finder walks: rows,
// constant lists, ranges, calculated columns, constants. The reader fills every column
// from row 0 on, so a column that has a field in some row has one in row 0, and row 0
// comes first: looking there alone answers what a walk of every row would, without the
// finder's index over every field.
const PnDataField* firstReadFieldOfContext(const PnDataRawTable& table, int contextId) {
  auto inList = [contextId](const PnDataList* list) -> const PnDataField* {
    if (list == nullptr) return nullptr;
    for (const PnDataField* field : list->elements())
      if (field != nullptr && field->getContextId() == contextId) return field;
    return nullptr;
  };
  if (table.getRowCount() > 0 && table.getRowAt(0) != nullptr)
    for (const PnDataField* field : table.getRowAt(0)->fields())
      if (field != nullptr && field->getContextId() == contextId) return field;
  for (int i = 0; i < table.getConstListColumnCount(); ++i)
    if (const PnDataField* field = inList(table.getConstListColumnAt(i))) return field;
  for (int i = 0; i < table.getRangeColumnCount(); ++i)
    if (const PnDataField* field = inList(table.getRangeColumnAt(i))) return field;
  for (int i = 0; i < table.getCalcColumnCount(); ++i) {
    const PnDataField* field = table.getCalcColumnAt(i);
    if (field != nullptr && field->getContextId() == contextId) return field;
  }
  for (int i = 0; i < table.getConstantColumnCount(); ++i) {
    const PnDataField* field = table.getConstantColumnAt(i);
    if (field != nullptr && field->getContextId() == contextId) return field;
  }
  return nullptr;
}

void setCustomSizingFlag(PnDataRawTable& table) {
  const PnDataField* field = firstReadFieldOfContext(table, kCustomSizingContext);
  const bool isBoolean = field != nullptr && field->getHeader()->getDataType() == PnDataType::eBoolean;
  table.setCustomSizing(isBoolean ? field->getBoolValue() : true);
}

// The section readers. Each takes the starts of its sections from `starts` (a SectionScan,
// or a document whose selections find them one by one) and vouches through `scan` for the
// section elements it read (none without a scan).
ComXmlNodeView startOf(SectionScan& scan, Section section) { return scan.start(section); }
ComXmlNodeView startOf(const ComXmlDocument& document, Section section) {
  return document.view().firstDescendantNamed(kSectionNames[section]);
}
ComXmlNodeView hintOf(SectionScan& scan, Section section) { return scan.hint(section); }
ComXmlNodeView hintOf(const ComXmlDocument&, Section) { return {}; }

// The basic columns come column by column and their cells belong to rows: a column's cells
// are kept in order, and at the end every row takes its cell of each column in turn, so
// each row is visited once instead of once per column. The k-th cell of a column goes to
// row k, exactly as when they are appended one by one.
class RowFiller {
public:
  explicit RowFiller(PnDataRawTable& table) : m_table(table) {}
  // Fields no row took yet (a read cut short by an exception) go with the filler.
  ~RowFiller() {
    for (const std::vector<PnDataField*>& column : m_columns)
      for (std::size_t k = m_filled; k < column.size(); ++k) delete column[k];
  }
  RowFiller(const RowFiller&) = delete;
  RowFiller& operator=(const RowFiller&) = delete;

  std::vector<PnDataField*>& newColumn() {
    m_columns.emplace_back().reserve(static_cast<std::size_t>(m_table.getRowCount()));
    return m_columns.back();
  }
  void fill() {
    const auto rowCount = static_cast<std::size_t>(m_table.getRowCount());
    std::vector<PnDataRecord*> rows(rowCount);
    for (std::size_t r = 0; r < rowCount; ++r) rows[r] = m_table.getRowAt(static_cast<int>(r));
    // The rows' field arrays lie apart in memory: a few rows on are fetched while one is filled.
    constexpr std::size_t kAhead = 8;
    std::vector<PnDataField*> cells(m_columns.size());
    for (std::size_t r = 0; r < rowCount; ++r) {
      if (r + kAhead < rowCount) __builtin_prefetch(rows[r + kAhead]->fields().data(), 1);
      std::size_t count = 0;
      for (const std::vector<PnDataField*>& column : m_columns)
        if (r < column.size()) cells[count++] = column[r];
      rows[r]->appendFields(std::span<PnDataField* const>(cells.data(), count));
      m_filled = r + 1;
    }
    m_columns.clear();
  }

private:
  PnDataRawTable& m_table;
  std::vector<std::vector<PnDataField*>> m_columns;
  // Rows 0 to m_filled - 1 own their cells.
  std::size_t m_filled = 0;
};

// How many section elements of that name follow from the first on (a bound on the fields
// that section adds to a row).
int countSections(ComXmlNodeView first, const char* name) {
  int count = 0;
  for (ComXmlNodeView node = first; !node.isNull(); node = node.nextSibling())
    if (node.isElementNamed(name)) ++count;
  return count;
}

// Each row is made with room for its row id and `fieldsPerRow` more fields.
template <typename Starts>
bool readUniqueRowsFrom(Starts& starts, SectionScan* scan, PnDataRawTable& table, int fieldsPerRow = 0) {
  const ComXmlNodeView unique = startOf(starts, eUniqueSection);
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
  CellReader cells;
  cells.begin();
  const bool read = cells.forEachCell(unique, kRowUnique, [&](ComXmlNodeView, std::string_view text) {
    PnDataRecord* row = cells.newRecord();
    row->reserveFields(1 + fieldsPerRow);
    PnDataField* field = cells.newField(rowId);
    field->setStringValue(ComXmlNodeView::widen(text));
    row->appendField(field);
    table.appendRow(row);
    return true;
  });
  if (cells.end() && scan != nullptr) scan->vouch(unique);
  return read;
}

template <typename Starts>
bool readBasicColumnsFrom(Starts& starts, SectionScan* scan, PnDataRawTable& table) {
  // Rows get room for the columns as the scan first saw them: only a bound, since where
  // the columns start is sure only once the rows are read (see SectionScan).
  const int columns = countSections(hintOf(starts, eBasicSection), kColumn);
  if (!readUniqueRowsFrom(starts, scan, table, columns)) return false;
  const std::size_t rowCount = static_cast<std::size_t>(table.getRowCount());
  CellReader cells;
  RowFiller rows(table);
  const bool read = forEachColumn(scan, startOf(starts, eBasicSection), kColumn, PnDataSource::eBasicTable, cells,
                                  [&](ComXmlNodeView column, ColumnHeader& header) {
    std::vector<PnDataField*>& values = rows.newColumn();
    return cells.forEachCell(column, kRow, [&](ComXmlNodeView, std::string_view text) {
      if (values.size() >= rowCount) return false;
      PnDataField* field = newCell(header, text, cells);
      if (field != nullptr) values.push_back(field);
      return field != nullptr;
    });
  });
  rows.fill();
  return read;
}

template <typename Starts>
bool readConstListColumnsFrom(Starts& starts, SectionScan* scan, PnDataRawTable& table) {
  CellReader cells;
  return forEachColumn(scan, startOf(starts, eConstListSection), kColumnConstList, PnDataSource::eFixedList, cells,
                       [&](ComXmlNodeView column, ColumnHeader& header) {
    auto* list = new PnDataList;
    table.appendConstListColumn(list);
    return cells.forEachCell(column, kItem, [&](ComXmlNodeView, std::string_view text) {
      PnDataField* field = newCell(header, text, cells);
      if (field != nullptr) list->appendElement(field);
      return field != nullptr;
    });
  });
}

template <typename Starts>
bool readRangeColumnsFrom(Starts& starts, SectionScan* scan, PnDataRawTable& table) {
  CellReader cells;
  return forEachColumn(scan, startOf(starts, eRangeSection), kColumnRangeList, PnDataSource::eRangeList, cells,
                       [&](ComXmlNodeView column, ColumnHeader& header) {
    auto* list = new PnDataList;
    table.appendRangeColumn(list);
    const bool itemsRead = cells.forEachCell(column, kItem, [&](ComXmlNodeView item, std::string_view text) {
      // A range is numeric: an item of a text or truth-value column fails the read.
      const std::uint32_t dataType = header->getDataType();
      if (dataType != PnDataType::eDouble && dataType != PnDataType::eInteger) return false;
      PnDataField* field = cells.newField(header);
      setCellValue(*field, text, cells.numbers());
      const std::wstring bound = ComXmlNodeView::widen(item.attribute(kRangeVal).value_or(""));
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

template <typename Starts>
bool readConstantColumnsFrom(Starts& starts, SectionScan* scan, PnDataRawTable& table) {
  CellReader cells;
  return forEachColumn(scan, startOf(starts, eConstantSection), kColumnConst, PnDataSource::eConstant, cells,
                       [&](ComXmlNodeView column, ColumnHeader& header) {
    PnDataField* field = newCell(header, cells.text(column), cells);
    if (field != nullptr) table.appendConstantColumn(field);
    return field != nullptr;
  });
}

template <typename Starts>
bool readCalcColumnsFrom(Starts& starts, SectionScan* scan, PnDataRawTable& table) {
  CellReader cells;
  return forEachColumn(scan, startOf(starts, eCalcSection), kColumnCalc, PnDataSource::eCalculated, cells,
                       [&](ComXmlNodeView column, ColumnHeader& header) {
    // The column holds its expression as text; the declared type is what it evaluates to.
    header->setCalcValueType(header->getDataType());
    header->setDataType(PnDataType::eString);
    PnDataField* field = cells.newField(header);
    field->setStringValue(ComXmlNodeView::widen(cells.text(column)));
    table.insertCalcColumn(table.getCalcColumnCount(), field);
    return true;
  });
}

}  // namespace

bool PnuCatalogXmlPart::readPartFamilyTable(const EvRmCString& relativeName, const EvRmCString& catalogFolder,
                                            PnDataRawTable& table) const {
  // The document is read here only, through views and element selections: its cell texts
  // may stay in their cells.
  ComXmlDocument document;
  if (!createXmlDomDocument(document, catalogFolder + relativeName, true)) return false;
  return readPartFamilyTable(document, relativeName, catalogFolder, table);
}

bool PnuCatalogXmlPart::readPartFamilyTable(const ComXmlDocument& document, const EvRmCString& relativeName,
                                            const EvRmCString& catalogFolder, PnDataRawTable& table) const {
  if (document.isNull()) return false;
  const EvRmCString tablePath = catalogFolder + relativeName;
  table.reset();
  SectionScan scan(document);
  const bool sectionsRead =
      readBasicColumnsFrom(scan, &scan, table) && readConstListColumnsFrom(scan, &scan, table) &&
      readRangeColumnsFrom(scan, &scan, table) && readConstantColumnsFrom(scan, &scan, table) &&
      readCalcColumnsFrom(scan, &scan, table);
  setCustomSizingFlag(table);
  if (!sectionsRead) return false;
  return readImageAndRecipe(document.view(), catalogFolder, tablePath, table);
}

bool PnuCatalogXmlPart::readUniqueRows(const ComXmlDocument& document, PnDataRawTable& table) const {
  return readUniqueRowsFrom(document, nullptr, table);
}

bool PnuCatalogXmlPart::readBasicColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return readBasicColumnsFrom(document, nullptr, table);
}

bool PnuCatalogXmlPart::readConstListColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return readConstListColumnsFrom(document, nullptr, table);
}

bool PnuCatalogXmlPart::readRangeColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return readRangeColumnsFrom(document, nullptr, table);
}

bool PnuCatalogXmlPart::readConstantColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return readConstantColumnsFrom(document, nullptr, table);
}

bool PnuCatalogXmlPart::readCalcColumns(const ComXmlDocument& document, PnDataRawTable& table) const {
  return readCalcColumnsFrom(document, nullptr, table);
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
