// The family-table reader against a reading of the same file through the node handles of the
// XML layer (every selection made as the catalog writes it, every text made wide first):
// both give the same table, field for field, for every sample table, a generated large table
// and documents that do odd things.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "catalog/PnCatalogUtils.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/PnDataRecord.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuGeneratedTableText.h"
#include "catalog/tools/PnuToolsTestSupport.h"
#include "com/ComVariant.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "parts/PnFieldHeaderXmlReader.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnTextNumberReader.h"
#include "win/ScratchFolder.h"
#include "win/WinNoCase.h"

namespace {

// The reading through node handles: selections by pattern, names and texts as wide text.
namespace byNodes {

// Holds one reference to a header for as long as a column is being visited. Fields made through
// newField share that header, so it has to outlive the handle whenever a field was stored, and has
// to go with the handle when none was.
class ColumnHeader {
public:
  ColumnHeader() : m_header(new PnDataFieldHeader) { m_header->addRef(); }
  ~ColumnHeader() {
    // The count is read after the release, so the header has to be still alive here. It is deleted
    // only when no field refers to it any longer, as for a column without cells.
    m_header->release();
    if (m_header->getRefCount() == 0) delete m_header;
  }
  // A copy would release a second time for the single addRef made in the constructor.
  ColumnHeader(const ColumnHeader&) = delete;
  ColumnHeader& operator=(const ColumnHeader&) = delete;
  PnDataFieldHeader* operator->() const { return m_header; }
  PnDataFieldHeader& operator*() const { return *m_header; }
  // The caller owns the new field until it hands it to a record, a list or the table, or deletes
  // it.
  PnDataField* newField() const { return new PnDataField(m_header); }

private:
  PnDataFieldHeader* m_header;
};

// The type is tested as well as the name because a processing instruction carries its target as
// its node name: <?Row x?> is also named Row.
bool isElementNamed(const ComXmlNode& node, const wchar_t* name) {
  return node.nodeType() == ComXmlNodeType::eElement && node.nodeName() == name;
}

// The pattern finds only the first section, at any depth; the rest are taken from the siblings
// after it. With a column C inside a Group and a column Later after the Group, C is found first
// and Later, not being a sibling of C, is not visited. No match counts as success; a visit
// returning false ends the walk and the result is false.
bool forEachSection(const ComXmlNode& from, const wchar_t* pattern, const wchar_t* name,
                    const std::function<bool(const ComXmlNode&)>& visit) {
  for (ComXmlNode node = from.selectSingleNode(pattern); !node.isNull(); node = node.nextSibling())
    if (isElementNamed(node, name) && !visit(node)) return false;
  return true;
}

bool forEachColumn(const ComXmlNode& from, const wchar_t* pattern, const wchar_t* name, std::uint32_t dataSource,
                   const std::function<bool(const ComXmlNode&, ColumnHeader&)>& visit) {
  return forEachSection(from, pattern, name, [&](const ComXmlNode& column) {
    ColumnHeader header;
    // A column whose header cannot be read is passed over and the walk goes on with its next
    // sibling; this alone does not fail the table.
    if (!readFieldHeaderFromXml(column, *header)) return true;
    // The source comes from the caller, since the five kinds of column read through here differ in
    // it while their headers are read by the same function.
    header->setDataSource(dataSource);
    return visit(column, header);
  });
}

// Looks at direct children only and passes over elements of other names, so a Note between two Row
// elements does not use up a row.
bool forEachChild(const ComXmlNode& parent, const wchar_t* name, const std::function<bool(const ComXmlNode&)>& visit) {
  for (const ComXmlNode& child : parent.childElements())
    if (child.nodeName() == name && !visit(child)) return false;
  return true;
}

// Only a truth value that does not convert, or a data type outside these four, gives false. The
// results of the number scanners are ignored, so a text such as "abc" in a number column does not
// fail the read.
bool setCellValue(PnDataField& field, const std::wstring& text) {
  switch (field.getHeader()->getDataType()) {
    case PnDataType::eString:
      field.setStringValue(text);
      return true;
    case PnDataType::eDouble: {
      // Stays zero when the scanner finds no number and writes nothing.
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
      // False here travels up through newCell and the column walk and ends the reading of all
      // later sections.
      if (!ComVariant::fromText(text).toBool(value, status)) return false;
      field.setBoolValue(value);
      return true;
    }
    default:
      return false;
  }
}

// Gives either a filled field that the caller owns, or null with nothing left to free.
PnDataField* newCell(const ColumnHeader& header, const ComXmlNode& element) {
  PnDataField* field = header.newField();
  if (setCellValue(*field, element.typedValue())) return field;
  delete field;
  return nullptr;
}

// The order matters: the row ids create the records that the basic columns then fill. The first
// section that fails ends the reading, and what was stored before it stays in the table.
bool readSections(const ComXmlDocument& document, PnDataRawTable& table) {
  // Only the first ColumnUnique is used, wherever it stands, so columns written before it still
  // find their rows, and a second such section adds none.
  const ComXmlNode unique = document.selectSingleNode(L"//ColumnUnique");
  if (!unique.isNull()) {
    // The file gives no header for the row ids, so one is built here with fixed members and shared
    // by the first field of each row.
    ColumnHeader rowId;
    rowId->setContextId(211);
    rowId->setContextName(PnNetworkPartEnumMapMgr::getContextName(211));
    rowId->setCode(L"BTRowID");
    rowId->setDescription(L"Basic Table Row ID");
    rowId->setDataType(PnDataType::eString);
    rowId->setDataSource(PnDataSource::eBasicTable);
    rowId->setVisible(false);
    rowId->setIndex(0);
    forEachChild(unique, L"RowUnique", [&](const ComXmlNode& child) {
      auto* row = new PnDataRecord;
      PnDataField* field = rowId.newField();
      field->setStringValue(child.typedValue());
      row->appendField(field);
      table.appendRow(row);
      return true;
    });
  }
  // Counted once, after the row ids and before any column. Without a ColumnUnique it is zero, and
  // the first Row cell of a column then fails the read.
  const int rowCount = table.getRowCount();
  const bool basic = forEachColumn(document, L"//Column", L"Column", PnDataSource::eBasicTable,
                                   [&](const ComXmlNode& column, ColumnHeader& header) {
    // Cells are matched to records by position, starting again at the first record for each
    // column. A column with fewer cells than rows adds no field to the remaining records.
    int row = 0;
    return forEachChild(column, L"Row", [&](const ComXmlNode& cell) {
      // With two rows, the third cell of a column stops here: its first two cells are already
      // stored, and lists, ranges, constants and calculated columns are not read at all.
      if (row >= rowCount) return false;
      PnDataField* field = newCell(header, cell);
      if (field != nullptr) table.getRowAt(row++)->appendField(field);
      return field != nullptr;
    });
  });
  if (!basic) return false;
  // Selected from the document, .// and // reach the same elements.
  const bool lists = forEachColumn(document, L".//ColumnConstList", L"ColumnConstList", PnDataSource::eFixedList,
                                   [&](const ComXmlNode& column, ColumnHeader& header) {
    auto* list = new PnDataList;
    // The list goes to the table before its items are read, so a failing item leaves no list to
    // free here, and a column without items still adds an empty list.
    table.appendConstListColumn(list);
    return forEachChild(column, L"Item", [&](const ComXmlNode& item) {
      PnDataField* field = newCell(header, item);
      if (field != nullptr) list->appendElement(field);
      return field != nullptr;
    });
  });
  if (!lists) return false;
  const bool ranges = forEachColumn(document, L".//ColumnRangeList", L"ColumnRangeList", PnDataSource::eRangeList,
                                    [&](const ComXmlNode& column, ColumnHeader& header) {
    auto* list = new PnDataList;
    table.appendRangeColumn(list);
    const bool items = forEachChild(column, L"Item", [&](const ComXmlNode& item) {
      const std::uint32_t type = header->getDataType();
      // The type is tested for each item and not for the column: a range of strings fails at its
      // first Item, while one without items passes.
      if (type != PnDataType::eDouble && type != PnDataType::eInteger) return false;
      PnDataField* field = header.newField();
      // The result can be ignored, because after the test above the type is a double or an
      // integer, and both give true.
      setCellValue(*field, item.typedValue());
      // A missing attribute reads as an empty text, which matches none of the three bounds, so
      // that item's field is deleted. Case does not matter: "mIn" sets the minimum.
      const std::wstring bound = item.getAttribute(L"rangeVal").value_or(L"");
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
    if (!items) return false;
    // A range with all three bounds ends with one element, a copy of its default. For Min 1, Max
    // 9, Default 4 and an unmarked 5, the list holds just 4. The element is a copy because the
    // default field itself stays in its own place in the list object. With a bound missing, the
    // elements are left as they are.
    if (list->getMinField() != nullptr && list->getMaxField() != nullptr && list->getDefaultField() != nullptr) {
      while (list->getElementCount() > 0) list->removeElementAt(list->getElementCount() - 1);
      list->appendElement(new PnDataField(*list->getDefaultField()));
    }
    return true;
  });
  if (!ranges) return false;
  const bool constants = forEachColumn(document, L"//ColumnConst", L"ColumnConst", PnDataSource::eConstant,
                                       [&](const ComXmlNode& column, ColumnHeader& header) {
    // A constant has no cell elements; its value is the text of the column element itself.
    PnDataField* field = newCell(header, column);
    if (field != nullptr) table.appendConstantColumn(field);
    return field != nullptr;
  });
  if (!constants) return false;
  return forEachColumn(document, L".//ColumnCalc", L"ColumnCalc", PnDataSource::eCalculated,
                       [&](const ComXmlNode& column, ColumnHeader& header) {
    // The declared type has to be saved as the result type before the data type is overwritten.
    // For a float column with the text "$C * 2", the result type becomes float, the data type
    // string, and the field keeps the formula as text.
    header->setCalcValueType(header->getDataType());
    header->setDataType(PnDataType::eString);
    PnDataField* field = header.newField();
    field->setStringValue(column.typedValue());
    // Inserting at the current count puts the column last, so calculated columns keep the order of
    // the document.
    table.insertCalcColumn(table.getCalcColumnCount(), field);
    return true;
  });
}

// Custom sizing from the table's own column finder; the view's paths by their patterns.
bool readPartFamilyTable(const EvRmCString& relativeName, const EvRmCString& catalogFolder, PnDataRawTable& table) {
  // The two parts are joined without a separator, so the catalog folder has to end with one.
  const EvRmCString tablePath = catalogFolder + relativeName;
  ComXmlDocument document;
  // A document that does not load returns before the reset, leaving the table as the caller passed
  // it.
  if (!createXmlDomDocument(document, tablePath)) return false;
  table.reset();
  // The result is kept and acted on only after custom sizing is set, so a table whose sections
  // failed still gets its sizing from the columns stored so far. The comparison sees this, because
  // tables of failed reads are compared too.
  const bool sections = readSections(document, table);
  PnDataField* sizing = nullptr;
  const bool found = table.findColumnField(214, sizing) != PnDataRawTable::eAnyKind && sizing != nullptr;
  // Custom sizing is on unless a boolean field for context 214 says otherwise; a missing column or
  // one of another type counts as true.
  table.setCustomSizing(found && sizing->getHeader()->getDataType() == PnDataType::eBoolean ? sizing->getBoolValue()
                                                                                          : true);
  if (!sections) return false;
  const ComXmlNode view = document.selectSingleNode(L"//ColumnConstView");
  // A table without a view fails the read, although its rows and columns are already stored by
  // then.
  if (view.isNull()) return false;
  // Only the word Table, in any case, makes paths relative to the table file's folder. Another
  // value or no attribute means the catalog folder. The table stores the opposite sense: true
  // stands for the catalog.
  const bool relativeToTable = WinNoCase::equals(view.getAttribute(L"pathsRelativeTo").value_or(L""), L"Table");
  table.setRelativePathPreference(!relativeToTable);
  const auto fullPath = [&](const std::wstring& reference) -> EvRmCString {
    // An empty reference stays an empty path; joined to the folder, it would look like a real one.
    if (reference.empty()) return {};
    return (relativeToTable ? PnCatalogUtils::getFolderOfFile(tablePath) : catalogFolder) + reference;
  };
  const ComXmlNode image = view.selectNodes(L".//Image").item(0);
  if (image.isNull()) return false;
  // A URL without the attribute is passed over by the pattern. One with an empty attribute is
  // accepted and leaves the image path empty without failing.
  const ComXmlNode url = image.selectSingleNode(L".//URL[@xlink:href]");
  if (url.isNull()) return false;
  table.setImagePath(fullPath(url.getAttribute(L"xlink:href").value_or(L"")));
  const ComXmlNode recipe = view.selectSingleNode(L".//Recipe");
  // The image path is already set here, so a view that lacks only its recipe fails with that path
  // in the table.
  if (recipe.isNull()) return false;
  table.setRecipePath(fullPath(recipe.typedValue()));
  return true;
}

}  // namespace byNodes

// The first difference between two tables, or an empty text. Values compare exactly
// (doubles by their bits); headers by every member the reader sets; and fields that share
// a header in one table share it in the other.
class TableComparison {
public:
  std::string differences(const PnDataRawTable& a, const PnDataRawTable& b) {
    m_out.str("");
    same("custom sizing", a.getCustomSizing(), b.getCustomSizing());
    same("paths relative to the catalog", a.getRelativePathPreference(), b.getRelativePathPreference());
    same("image path", a.getImagePath().toUtf8(), b.getImagePath().toUtf8());
    same("recipe path", a.getRecipePath().toUtf8(), b.getRecipePath().toUtf8());
    // The counts are compared first because the loop indexes both tables with the count of the
    // first. The lists, ranges, constants and calculated columns below are guarded in the same
    // way.
    if (same("row count", a.getRowCount(), b.getRowCount()))
      for (int r = 0; r < a.getRowCount(); ++r) records("row " + std::to_string(r), *a.getRowAt(r), *b.getRowAt(r));
    if (same("constant lists", a.getConstListColumnCount(), b.getConstListColumnCount()))
      for (int i = 0; i < a.getConstListColumnCount(); ++i)
        lists("constant list " + std::to_string(i), *a.getConstListColumnAt(i), *b.getConstListColumnAt(i));
    if (same("ranges", a.getRangeColumnCount(), b.getRangeColumnCount()))
      for (int i = 0; i < a.getRangeColumnCount(); ++i)
        lists("range " + std::to_string(i), *a.getRangeColumnAt(i), *b.getRangeColumnAt(i));
    if (same("constants", a.getConstantColumnCount(), b.getConstantColumnCount()))
      for (int i = 0; i < a.getConstantColumnCount(); ++i)
        fields("constant " + std::to_string(i), a.getConstantColumnAt(i), b.getConstantColumnAt(i));
    if (same("calculated columns", a.getCalcColumnCount(), b.getCalcColumnCount()))
      for (int i = 0; i < a.getCalcColumnCount(); ++i)
        fields("calculated column " + std::to_string(i), a.getCalcColumnAt(i), b.getCalcColumnAt(i));
    return m_out.str();
  }

private:
  // Only the first difference is written, since an empty stream is the sign that none was found
  // yet; the text reads like "row count: 2 against 3". The result still tells callers about each
  // comparison, so they can skip loops over unequal counts.
  template <typename T>
  bool same(const std::string& what, const T& a, const T& b) {
    if (a == b) return true;
    if (m_out.tellp() == 0) m_out << what << ": " << a << " against " << b;
    return false;
  }
  void records(const std::string& what, const PnDataRecord& a, const PnDataRecord& b) {
    if (!same(what + " fields", a.getFieldCount(), b.getFieldCount())) return;
    for (int i = 0; i < a.getFieldCount(); ++i) fields(what + " field " + std::to_string(i), a.getFieldAt(i), b.getFieldAt(i));
  }
  void lists(const std::string& what, const PnDataList& a, const PnDataList& b) {
    // A bound may be unset in both lists; fields takes null pointers and treats two of them as
    // equal.
    fields(what + " minimum", a.getMinField(), b.getMinField());
    fields(what + " maximum", a.getMaxField(), b.getMaxField());
    fields(what + " default", a.getDefaultField(), b.getDefaultField());
    if (!same(what + " items", a.getElementCount(), b.getElementCount())) return;
    for (int i = 0; i < a.getElementCount(); ++i)
      fields(what + " item " + std::to_string(i), a.getElementAt(i), b.getElementAt(i));
  }
  void fields(const std::string& what, const PnDataField* a, const PnDataField* b) {
    // One field missing is a difference; both missing is equality with nothing more to compare.
    // Past this line both pointers are valid.
    if (!same(what + " present", a != nullptr, b != nullptr) || a == nullptr) return;
    std::uint64_t bitsA = 0, bitsB = 0;
    const double da = a->getDoubleValue(), db = b->getDoubleValue();
    // Comparing with == would take -0.0 for 0.0 and would find a NaN different from itself. The
    // bits tell the zeros apart and let equal NaNs match.
    std::memcpy(&bitsA, &da, sizeof da);
    std::memcpy(&bitsB, &db, sizeof db);
    same(what + " double", bitsA, bitsB);
    // All the values are compared whatever the data type, so a reader that also set a value the
    // type does not use would show up.
    same(what + " integer", a->getIntValue(), b->getIntValue());
    same(what + " truth", a->getBoolValue(), b->getBoolValue());
    same(what + " text", a->getStringValue().toUtf8(), b->getStringValue().toUtf8());
    same(what + " parameter kind", a->getParameterKind(), b->getParameterKind());
    headers(what, a->getHeader(), b->getHeader());
  }
  void headers(const std::string& what, const PnDataFieldHeader* a, const PnDataFieldHeader* b) {
    same(what + " code", a->getCode().toUtf8(), b->getCode().toUtf8());
    same(what + " description", a->getDescription().toUtf8(), b->getDescription().toUtf8());
    same(what + " units", a->getUnits().toUtf8(), b->getUnits().toUtf8());
    same(what + " context name", a->getContextName().toUtf8(), b->getContextName().toUtf8());
    same(what + " context", a->getContextId(), b->getContextId());
    same(what + " index", a->getIndex(), b->getIndex());
    same(what + " usage", a->getUsage(), b->getUsage());
    same(what + " data type", a->getDataType(), b->getDataType());
    same(what + " result type", a->getCalcValueType(), b->getCalcValueType());
    same(what + " data source", a->getDataSource(), b->getDataSource());
    same(what + " visible", a->isVisible(), b->isVisible());
    // The handles used while reading are gone by now, so the count shows which references remain.
    // A reference kept or dropped by one reader only would appear here even when all the values
    // agree.
    same(what + " references", a->getRefCount(), b->getRefCount());
    // The header shared in one table is the one shared in the other.
    const auto [at, added] = m_headerPairs.emplace(a, b);
    // When the header was met before, emplace keeps its first partner, and that has to be the
    // partner again. If two rows share a header in the first table but have separate ones in the
    // second, the second row is reported here.
    if (!added) same(what + " header sharing", static_cast<const void*>(at->second), static_cast<const void*>(b));
  }

  std::ostringstream m_out;
  // Filled during one comparison and not cleared by differences, so each pair of tables needs a
  // new object, as in readBothWays.
  std::map<const PnDataFieldHeader*, const PnDataFieldHeader*> m_headerPairs;
};

// Each test writes or names a table file and passes it to readBothWays, which runs the handler and
// the node walk on it and compares messages, results and tables. The printed messages are
// collected by the base fixture in one list that both readings share.
class TableReadEquivalenceTest : public toolstest::ToolsTest {
protected:
  // The slash is needed because the readers append the relative name directly.
  EvRmCString catalogFolder() const { return folder.wide() + L"/"; }

  // Reads the table file both ways, with the messages each way prints; the first
  // difference, or an empty text.
  std::string readBothWays(const EvRmCString& relativeName, const EvRmCString& catalogFolder) {
    PnDataRawTable direct, nodes;
    printed.clear();
    const bool directRead = handler.readPartFamilyTable(relativeName, catalogFolder, direct);
    // Copied before the list is cleared for the second reading, which collects into the same one.
    const std::vector<std::wstring> directMessages = printed;
    printed.clear();
    const bool nodesRead = byNodes::readPartFamilyTable(relativeName, catalogFolder, nodes);
    // An empty result also comes from two readings that fail alike, so tests that need a full read
    // check this as well.
    lastRead = directRead;
    if (directRead != nodesRead) return std::string("read ") + (directRead ? "succeeds" : "fails") + " directly only";
    if (directMessages != printed) return "the messages differ";
    // Reached when both succeed and when both fail; after a failure, the partly filled tables have
    // to agree too.
    return TableComparison().differences(direct, nodes);
  }
  std::string readTextBothWays(const std::string& xml) {
    // The same file is written anew for each text.
    folder.writeText("family.xml", xml);
    return readBothWays(L"family.xml", catalogFolder());
  }

  ScratchFolder folder;
  PnuCatalogXmlPart handler;
  // Whether the last readBothWays read its table.
  bool lastRead = false;
};

TEST_F(TableReadEquivalenceTest, EverySampleTableReadsAsTheNodeWalkReadsIt) {
  const EvRmCString content = EvRmCString::fromUtf8(PN_SAMPLES_DIR) + L"/content/";
  for (const wchar_t* name : {L"Pipes/Circular Pipes/Concrete Circular Pipe.xml",
                              L"Pipes/Elliptical Pipes/Concrete Elliptical Pipe.xml",
                              L"Structures/Cylindrical Structures/Concentric Cylindrical Structure.xml",
                              L"Structures/Rectangular Structures/Rectangular Structure.xml",
                              L"Structures/Null Structure/Null Structure.xml", L"Pipes/PnSharedPropertyLists.xml",
                              L"Structures/PnSharedPropertyLists.xml", L"Pipes/MetricPipes.xml",
                              L"Structures/MetricStructures.xml", L"PnCatCfg.xml", L"PnPartParamCfg.xml"}) {
    // The name is printed with a failure, since the loop runs over many files.
    EXPECT_EQ(readBothWays(name, content), "") << EvRmCString(name).toUtf8();
    // The family tables and shared lists read whole; catalog and configuration files fail alike.
    EXPECT_EQ(lastRead, std::wstring_view(name).find(L"Metric") == std::wstring_view::npos &&
                            std::wstring_view(name).find(L"Cfg") == std::wstring_view::npos)
        << EvRmCString(name).toUtf8();
  }
}

TEST_F(TableReadEquivalenceTest, AGenerated8000RowTableReadsAsTheNodeWalkReadsIt) {
  // The file is read once more below because readBothWays keeps its tables to itself, and two
  // equally empty tables would also compare equal.
  folder.writeText("large.xml", tabletext::generatedFamilyTable(8000));
  EXPECT_EQ(readBothWays(L"large.xml", catalogFolder()), "");
  EXPECT_TRUE(lastRead);
  PnDataRawTable table;
  ASSERT_TRUE(handler.readPartFamilyTable(L"large.xml", catalogFolder(), table));
  EXPECT_EQ(table.getRowCount(), 8000);
  // The last row is the one to look at: a column that ran out of cells early would leave it with
  // fewer fields.
  EXPECT_EQ(table.getRowAt(7999)->getFieldCount(), 7);
}

// Documents that put things where tables do not: the direct reader finds sections without
// entering them, reads texts and numbers from the document's bytes and fills rows after the
// columns, and each case shows one of those where it could go wrong.
TEST_F(TableReadEquivalenceTest, DocumentsThatDoOddThingsReadAsTheNodeWalkReadsThem) {
  // Put in front of each body so that a missing view does not fail the cases. The lower-case
  // "table" also checks that the word is compared without case.
  const std::string view =
      "<ColumnConstView pathsRelativeTo=\"table\"><Images><Image><URL xlink:href=\"a.png\"/></Image></Images>"
      "<Recipe>r.oxd</Recipe></ColumnConstView>";
  // Two rows, to match the two cells that the column helper writes.
  const std::string rows = "<ColumnUnique><RowUnique>a</RowUnique><RowUnique>b</RowUnique></ColumnUnique>";
  auto column = [](const std::string& type, const std::string& first, const std::string& second,
                   const std::string& name = "C") {
    return "<Column name=\"" + name + "\" dataType=\"" + type + "\" context=\"PipeInnerDiameter\"><Row>" + first +
           "</Row><Row>" + second + "</Row></Column>";
  };
  // The cases say only that both readings agree, not what they give. In "a constant inside a cell
  // comes first", for example, the walk finds Inner first, and Outer is not its sibling, so Inner
  // is the only constant. In "more cells than rows", the third cell of E fails both readings, and
  // the constant After is not reached.
  const struct {
    const char* label;
    std::string body;
  } cases[] = {
      {"plain", rows + column("float", "1.5", "2")},
      {"texts in pieces", rows + column("string", "a<!-- c -->b", "<![CDATA[ x ]]> y") +
                               column("float", "1<?pi?>2", "<![CDATA[3]]>", "D")},
      {"an element inside a cell", rows + column("string", "a<b>inner</b>c", "x")},
      {"a constant inside a cell comes first",
       rows + column("string", "<ColumnConst name=\"Inner\" dataType=\"int\">4</ColumnConst>", "x") +
           "<ColumnConst name=\"Outer\" dataType=\"int\">5</ColumnConst>"},
      {"a column inside a row id", "<ColumnUnique><RowUnique>a<Column name=\"N\" dataType=\"int\"><Row>7</Row>"
                                   "</Column></RowUnique><RowUnique>b</RowUnique></ColumnUnique>" +
                                       column("int", "1", "2")},
      {"columns before the row ids", column("int", "1", "2") + rows},
      {"a second row-id section", rows + column("int", "1", "2") + "<ColumnUnique><RowUnique>z</RowUnique></ColumnUnique>"},
      {"sections nested in another element", "<Group>" + rows + column("int", "1", "2") + "</Group>" +
                                                 column("int", "3", "4", "Later")},
      {"calculated columns first", "<ColumnCalc name=\"K\" dataType=\"float\">$C * 2</ColumnCalc>" + rows +
                                       column("float", "1", "2")},
      {"a calculated column inside a rejected column",
       rows + "<Column name=\"X\" dataType=\"decimal\"><Row><ColumnCalc name=\"K\" dataType=\"int\">1</ColumnCalc>"
              "</Row></Column><ColumnCalc name=\"L\" dataType=\"int\">2</ColumnCalc>"},
      {"other elements between cells", rows + "<Column name=\"C\" dataType=\"int\"><Row>1</Row><Note>n</Note>"
                                              "<?Row 9?><Row>2</Row></Column>"},
      {"a processing instruction named as a cell", rows + "<Column name=\"C\" dataType=\"int\"><?Row x?><Row>1</Row>"
                                                          "</Column>"},
      {"more cells than rows", rows + column("int", "1", "2") +
                                   "<Column name=\"E\" dataType=\"int\"><Row>1</Row><Row>2</Row><Row>3</Row></Column>" +
                                   "<ColumnConst name=\"After\" dataType=\"int\">1</ColumnConst>"},
      {"numbers as the C library reads them",
       "<ColumnUnique>" + std::string(12, ' ') +
           "<RowUnique>1</RowUnique><RowUnique>2</RowUnique><RowUnique>3</RowUnique><RowUnique>4</RowUnique>"
           "<RowUnique>5</RowUnique><RowUnique>6</RowUnique><RowUnique>7</RowUnique><RowUnique>8</RowUnique>"
           "</ColumnUnique>"
           "<Column name=\"F\" dataType=\"float\"><Row>+5</Row><Row>0x1A</Row><Row>-.5e1x</Row><Row>1e400</Row>"
           "<Row>1e-400</Row><Row>inf</Row><Row>&#160;7</Row><Row>abc</Row></Column>"
           "<Column name=\"I\" dataType=\"int\"><Row>+-3</Row><Row>2147483648</Row><Row>-2147483648</Row>"
           "<Row> 12abc</Row><Row>0x10</Row><Row>&#x2003;4</Row><Row>-</Row><Row>99999999999999999999</Row></Column>"},
      {"truth values", rows + column("bool", "True", "0") + column("bool", " 1 ", "-1", "B2") +
                           column("bool", "2.5", "false", "B3")},
      {"a truth value that does not convert", rows + column("bool", "yes", "1")},
      {"texts with entities and wide characters", rows + column("string", "a &amp; b &lt;c&gt;", "Stra\xc3\x9f" "e \xe2\x82\xac") +
                                                     "<ColumnConst name=\"\xc3\x84\" dataType=\"string\" desc=\"\xc3\xa9\">"
                                                     " \xe6\x97\xa5 </ColumnConst>"},
      {"ranges", "<ColumnRangeList name=\"R\" dataType=\"int\"><Item rangeVal=\"mIn\"> 1</Item><Item rangeVal=\"Max\">"
                 "9</Item><Item rangeVal=\"Default\">4</Item><Item>5</Item></ColumnRangeList>"
                 "<ColumnRangeList name=\"S\" dataType=\"string\"><Item rangeVal=\"Min\">1</Item></ColumnRangeList>"},
      {"lists", "<ColumnConstList name=\"L\" dataType=\"float\"><Item>1</Item><Note/><Item>2.5</Item></ColumnConstList>"
                "<Group><ColumnConstList name=\"M\" dataType=\"int\"><Item>3</Item></ColumnConstList></Group>"},
      {"custom sizing in a later row", rows + "<Column name=\"CS\" dataType=\"bool\" context=\"CustomPartSizing_Flag\">"
                                              "<Row>0</Row><Row>1</Row></Column>"},
      {"header words and numbers", rows +
           "<Column name=\"A\" dataType=\"FLOAT\" index=\"+2\" visible=\"False\"><Row>1</Row></Column>"
           "<Column name=\"B\" dataType=\"\xc4\xb1nt\" index=\" 3x\" visible=\"FALSE \"><Row>1</Row></Column>"
           "<Column name=\"C\" dataType=\"Int \"><Row>1</Row></Column>"
           "<ColumnConst name=\"D\" dataType=\"boolean-but-longer-than-most\">1</ColumnConst>"
           "<ColumnConst name=\"E\" dataType=\"sTrInG\" index=\"0x10\" visible=\"no\">e</ColumnConst>"
           "<ColumnConst name=\"F\" dataType=\"int\" index=\"99999999999\" visible=\"0\">1</ColumnConst>"
           "<ColumnConst name=\"G\" dataType=\"int\" index=\"&#x2003;4\" visible=\"false\">1</ColumnConst>"
           "<ColumnConst name=\"H\" dataType=\"\" index=\"-7\">1</ColumnConst>"},
      {"custom sizing in a constant", rows + "<ColumnConst name=\"CS\" dataType=\"bool\" context=\"CustomPartSizing_Flag\">"
                                             "0</ColumnConst>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readTextBothWays("<?xml version=\"1.0\"?>\n<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">" +
                               view + c.body + "</pXMLTable>\n"),
              "")
        << c.label;
  }
  // Without a view, and with white space kept as it stands in a single-text cell.
  EXPECT_EQ(readTextBothWays("<pXMLTable>" + rows + column("string", "  spaced\t", "\r\nx\r\n") + "</pXMLTable>"), "");
}

// The byte reader of numbers gives what the wide scanners give for the same texts.
TEST_F(TableReadEquivalenceTest, NumberTextsReadFromBytesAsTheWideScannersReadThem) {
  // The texts include the limits of int and one step beyond, the largest double and a text that
  // overflows, and the smallest denormal with one that rounds to zero. The literal before "5" is
  // split because a hex escape takes in all hex digits that follow, and 5 is one.
  std::vector<std::string> texts = {
      "",        " ",       "0",        "-0",       "+0",      "00012",   "1.",       ".5",       "-.5",    ".",
      "-",       "+",       "1e5",      "1e",       "1e+",     "1E-3x",   "1.5.5",    "0x1f",     "-0X1P3", "0x",
      "inf",     "-inf",    "nan",      "infinity", "1e308",   "1e309",   "-1e309",   "4.9e-324", "2e-324", "1e-400",
      " \t\n42", "\v\f\r7", "12abc",    "3 4",      "2147483647", "2147483648", "-2147483648", "-2147483649",
      "99999999999999999999", "1,5",    "\xc2\xa0" "5", "5\xc2\xa0", "0.1000000000000000055511151231257827",
      "123456789012345678901234567890", "1.7976931348623157e308", "1.7976931348623159e308"};
  // A fixed seed, so a failing text comes up again on the next run.
  std::mt19937_64 random(14);
  for (int i = 0; i < 2000; ++i) {
    char buffer[64];
    // The shift leaves 53 bits, which a double holds exactly. The exponent runs from -60 to 19, so
    // magnitudes stay below 2 to the power 72.
    const double magnitude = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 60);
    const double value = random() % 2 ? magnitude : -magnitude;
    // Seventeen significant digits are enough to identify any double. The fixed form below has at
    // most 22 digits before the point, so it fits the buffer with its sign and four decimals.
    if (i % 3 == 0) std::snprintf(buffer, sizeof buffer, "%.17g", value);
    if (i % 3 == 1) std::snprintf(buffer, sizeof buffer, "%.4f", value);
    if (i % 3 == 2) std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(random()));
    texts.push_back(buffer);
  }
  const PnTextNumberReader numbers;
  for (const std::string& text : texts) {
    const std::wstring wide = ComXmlNodeView::widen(text);
    // Both start from the same odd value, so a scanner that leaves its output alone while the
    // other writes zero is noticed.
    int intWide = 77, intBytes = 77;
    EXPECT_EQ(scanLeadingInt(wide, intWide), numbers.scanLeadingInt(text, intBytes)) << text;
    EXPECT_EQ(intWide, intBytes) << text;
    double doubleWide = 77.0, doubleBytes = 77.0;
    EXPECT_EQ(scanLeadingDouble(wide, doubleWide), numbers.scanLeadingDouble(text, doubleBytes)) << text;
    // Compared by bytes, so that the sign of a zero counts and a NaN can match.
    EXPECT_EQ(std::memcmp(&doubleWide, &doubleBytes, sizeof(double)), 0) << text;
  }
}

}  // namespace
