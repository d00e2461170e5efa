// Reading part-family table files: sections, rows, ranges, cells, paths and failures.
#include <gtest/gtest.h>

#include <string>

#include "catalog/PnDataList.h"
#include "catalog/PnDataRawTable.h"
#include "catalog/tools/PnuCatalogScriptEngine.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "catalog/tools/PnuToolsTestSupport.h"
#include "win/ScratchFolder.h"

namespace {

// A view whose image and recipe make every read end well.
constexpr char kView[] =
    "<ColumnConstView viewName=\"PnPartRecipe\"><Images><Image><URL xlink:href=\"pic.png\"/></Image></Images>"
    "<Recipe>recipe.oxd</Recipe></ColumnConstView>";

// The view goes in before the body, so a test that passes its own view replaces kView completely,
// and an empty string gives a table with no view at all. The root declares the xlink prefix
// because the image URL names its file through xlink:href, and a prefix without a declaration
// breaks the XML namespace rules.
std::string tableXml(const std::string& body, const std::string& view = kView) {
  return "<?xml version=\"1.0\"?>\n<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + view + body +
         "</pXMLTable>\n";
}

// Builds the row-id column that decides how many rows the table has. rows(3) gives the ids row0,
// row1 and row2, and rows(0) gives an empty column.
std::string rows(int count) {
  std::string text = "<ColumnUnique>";
  for (int i = 0; i < count; ++i) text += "<RowUnique>row" + std::to_string(i) + "</RowUnique>";
  return text + "</ColumnUnique>";
}

// GoogleTest makes a new fixture object for each test, so the folder, handler and table start
// fresh there. Within one test the same table takes every read, which lets the tests see what a
// later read replaces and what a failed one leaves behind.
class FamilyTableReaderTest : public toolstest::ToolsTest {
protected:
  // The catalog folder ends in a separator; the table is named relative to it.
  EvRmCString catalogFolder() const { return folder.wide() + L"/"; }

  // Writes the file first and then reads it back through the handler, so each call with the same
  // name overwrites the previous file. The name is widened character by character, which holds for
  // ASCII names only. A name with a subfolder needs that folder to exist already.
  bool readText(const std::string& xml, const std::string& name = "family.xml") {
    folder.writeText(name, xml);
    return handler.readPartFamilyTable(EvRmCString(std::wstring(name.begin(), name.end())), catalogFolder(), table);
  }
  // Wraps the body with the complete default view, so when such a read fails, the cause lies in
  // the body's columns and not in a missing image or recipe.
  bool readBody(const std::string& body) { return readText(tableXml(body)); }

  ScratchFolder folder;
  PnuCatalogXmlPart handler;
  PnDataRawTable table;
};

// Field 0 of a row is its id, so the first basic column sits at index 1. The calculated column is
// compared as expression text because reading stores the expression and does not evaluate it.
TEST_F(FamilyTableReaderTest, ReadsTheSampleTableIntoEveryColumnKind) {
  const EvRmCString samples = EvRmCString::fromUtf8(PN_SAMPLES_DIR) + L"/content/Pipes/";
  ASSERT_TRUE(handler.readPartFamilyTable(L"Circular Pipes/Concrete Circular Pipe.xml", samples, table));
  ASSERT_EQ(table.getRowCount(), 4);
  EXPECT_EQ(table.getRowAt(0)->getFieldCount(), 2);  // row id and inner diameter
  EXPECT_EQ(table.getRowAt(3)->getFieldAt(1)->getDoubleValue(), 900.0);
  EXPECT_EQ(table.getConstListColumnCount(), 1);
  EXPECT_EQ(table.getConstListColumnAt(0)->getElementCount(), 2);
  EXPECT_EQ(table.getRangeColumnCount(), 1);
  EXPECT_EQ(table.getConstantColumnCount(), 11);
  EXPECT_EQ(table.getCalcColumnCount(), 2);
  EXPECT_EQ(table.getCalcColumnAt(1)->getStringValue(), L"$PID / 12 + 25");
  EXPECT_TRUE(table.getCustomSizing());
  EXPECT_TRUE(table.getRelativePathPreference());
  EXPECT_TRUE(printed.empty());
}

// Each sample table reads whole, and its calculated columns evaluate against its first size:
// the row's values, the first entry of each list, the constants.
TEST_F(FamilyTableReaderTest, EverySampleTableReadsAndItsCalculatedColumnsEvaluate) {
  PnuCatalogScriptEngine engine;
  // The handler evaluates expressions through this engine, so it is set before the first call of
  // evaluateCalcIntoRecord below.
  handler.setScriptEngine(&engine);
  const EvRmCString content = EvRmCString::fromUtf8(PN_SAMPLES_DIR) + L"/content/";
  // A null size name only skips the comparison of the size name; the table is still read and all
  // its calculated columns are still evaluated.
  const struct {
    const wchar_t* table;
    const wchar_t* sizeName;
  } samples[] = {
      {L"Pipes/Circular Pipes/Concrete Circular Pipe.xml", L"300 mm Concrete Pipe"},
      {L"Pipes/Elliptical Pipes/Concrete Elliptical Pipe.xml", nullptr},
      {L"Structures/Cylindrical Structures/Concentric Cylindrical Structure.xml", L"Cylindrical Structure 1000 dia"},
      {L"Structures/Rectangular Structures/Rectangular Structure.xml", nullptr},
      {L"Structures/Null Structure/Null Structure.xml", L"Null Structure"},
      {L"Pipes/PnSharedPropertyLists.xml", nullptr},
      {L"Structures/PnSharedPropertyLists.xml", nullptr},
  };
  for (const auto& sample : samples) {
    const std::string label = EvRmCString(sample.table).toUtf8();
    ASSERT_TRUE(handler.readPartFamilyTable(sample.table, content, table)) << label;
    // The record is filled with copies, so the results added to it during evaluation leave the
    // table's own rows and columns as they were read.
    PnDataRecord size;
    // A table may have no rows, and then there is no row 0 to copy from; its lists, ranges and
    // constants still fill the record.
    if (table.getRowCount() > 0)
      for (const PnDataField* field : table.getRowAt(0)->fields()) size.appendField(new PnDataField(*field));
    for (int i = 0; i < table.getConstListColumnCount(); ++i)
      size.appendField(new PnDataField(*table.getConstListColumnAt(i)->getFirstElement()));
    for (int i = 0; i < table.getRangeColumnCount(); ++i)
      size.appendField(new PnDataField(*table.getRangeColumnAt(i)->getFirstElement()));
    for (int i = 0; i < table.getConstantColumnCount(); ++i)
      size.appendField(new PnDataField(*table.getConstantColumnAt(i)));
    // Columns are evaluated in table order and each result joins the record, so an expression is
    // evaluated with the results of the columns before it already present.
    for (int i = 0; i < table.getCalcColumnCount(); ++i) {
      const PnDataField* column = table.getCalcColumnAt(i);
      ASSERT_TRUE(handler.evaluateCalcIntoRecord(column, size)) << label << " " << i;
      // Evaluation appends its result, so the newest value is always the last field. Its header
      // carries the declared result type, whereas the column's own header says text because it
      // holds the expression.
      const PnDataField* result = size.getFieldAt(size.getFieldCount() - 1);
      EXPECT_EQ(result->getHeader()->getDataType(), column->getHeader()->getCalcValueType()) << label << " " << i;
      // Expressions name their variables with a dollar sign, so one left in a text result would
      // mean that a variable was not replaced by its value.
      if (result->getHeader()->getDataType() == PnDataType::eString) {
        EXPECT_EQ(result->getStringValue().find(L'$'), std::wstring::npos) << label << " " << i;
      }
      if (sample.sizeName != nullptr && column->getHeader()->getCode() == L"PrtSN") {
        EXPECT_EQ(result->getStringValue(), sample.sizeName) << label;
      }
    }
  }
  EXPECT_TRUE(printed.empty());
}

// The header check compares pointers, not contents: rows 0 and 2 must refer to the very same
// header object. Code that changes a header through one row therefore changes it for the other
// rows too.
TEST_F(FamilyTableReaderTest, RowIdsShareOneHiddenTextHeader) {
  ASSERT_TRUE(readBody(rows(3)));
  ASSERT_EQ(table.getRowCount(), 3);
  const PnDataFieldHeader* header = table.getRowAt(0)->getFieldAt(0)->getHeader();
  EXPECT_EQ(table.getRowAt(2)->getFieldAt(0)->getHeader(), header);
  EXPECT_EQ(table.getRowAt(2)->getFieldAt(0)->getStringValue(), L"row2");
  EXPECT_EQ(header->getContextId(), 211);
  EXPECT_EQ(header->getContextName(), PnNetworkPartEnumMapMgr::getContextName(211));
  EXPECT_EQ(header->getCode(), L"BTRowID");
  EXPECT_EQ(header->getDescription(), L"Basic Table Row ID");
  EXPECT_EQ(header->getDataType(), PnDataType::eString);
  EXPECT_EQ(header->getDataSource(), PnDataSource::eBasicTable);
  EXPECT_FALSE(header->isVisible());
  EXPECT_EQ(header->getIndex(), 0);
}

// Rows come from the row ids alone. Columns without cells ask for no row and read well, but a cell
// with no row to go into fails the whole read instead of creating a row.
TEST_F(FamilyTableReaderTest, ColumnsWithoutRowIdsNeedNoRowsAndFailWithOne) {
  const std::string rowless = "<Column name=\"A\" dataType=\"float\"/><Column name=\"B\" dataType=\"int\"/>";
  ASSERT_TRUE(readBody(rowless));
  EXPECT_EQ(table.getRowCount(), 0);

  EXPECT_FALSE(readBody("<Column name=\"A\" dataType=\"float\"><Row>1.5</Row></Column>"));
  // A column longer than the row ids fails too.
  EXPECT_FALSE(readBody(rows(1) + "<Column name=\"A\" dataType=\"float\"><Row>1</Row><Row>2</Row></Column>"));
}

// Cells are matched to rows by position. With two ids and one cell, row 0 holds its id and the
// value 4, while row 1 holds only its id; no empty field is put in to fill the gap.
TEST_F(FamilyTableReaderTest, ShorterColumnsLeaveLaterRowsWithoutThem) {
  ASSERT_TRUE(readBody(rows(2) + "<Column name=\"A\" dataType=\"int\"><Row>4</Row></Column>"));
  EXPECT_EQ(table.getRowAt(0)->getFieldCount(), 2);
  EXPECT_EQ(table.getRowAt(0)->getFieldAt(1)->getIntValue(), 4);
  EXPECT_EQ(table.getRowAt(1)->getFieldCount(), 1);
}

// Elements of other names and comments between columns do not end the walk, but columns nested in
// a Group are not found. So the row holds its id, A and B without C, and the constants are K1 and
// K2 without K3.
TEST_F(FamilyTableReaderTest, WalksOnlyTheFirstColumnsSiblingsPastOtherElements) {
  ASSERT_TRUE(readBody(rows(1) +
                       "<Column name=\"A\" dataType=\"int\"><Row>1</Row></Column>"
                       "<Note>between</Note><!-- a comment -->"
                       "<Column name=\"B\" dataType=\"int\"><Row>2</Row></Column>"
                       "<Group><Column name=\"C\" dataType=\"int\"><Row>3</Row></Column></Group>"
                       "<ColumnConst name=\"K1\" dataType=\"int\">7</ColumnConst><Note/>"
                       "<ColumnConst name=\"K2\" dataType=\"int\">8</ColumnConst>"
                       "<Group><ColumnConst name=\"K3\" dataType=\"int\">9</ColumnConst></Group>"));
  const PnDataRecord* row = table.getRowAt(0);
  ASSERT_EQ(row->getFieldCount(), 3);
  EXPECT_EQ(row->getFieldAt(1)->getHeader()->getCode(), L"A");
  EXPECT_EQ(row->getFieldAt(2)->getHeader()->getCode(), L"B");
  ASSERT_EQ(table.getConstantColumnCount(), 2);
  EXPECT_EQ(table.getConstantColumnAt(1)->getIntValue(), 8);
}

TEST_F(FamilyTableReaderTest, AFileThatDoesNotLoadLeavesTheTableUntouched) {
  // Placed by hand so that a reader which clears the table before the file has loaded would lose
  // it. Both failures are covered: a file that does not exist and one whose XML breaks off inside
  // a tag.
  table.appendConstantColumn(toolstest::intField(L"Kept", 1));
  EXPECT_FALSE(handler.readPartFamilyTable(L"missing.xml", catalogFolder(), table));
  EXPECT_FALSE(readText("<pXMLTable><ColumnConst"));
  ASSERT_EQ(table.getConstantColumnCount(), 1);
  EXPECT_EQ(table.getConstantColumnAt(0)->getHeader()->getCode(), L"Kept");
  EXPECT_TRUE(printed.empty());
}

// The rangeVal words match in any letter case, and items with no word or an unknown one, here 4
// and 5, are ignored. R1 names no default and so has bounds but no elements; R2 takes its default
// 3 as its single element.
TEST_F(FamilyTableReaderTest, RangesKeepTheirBoundsAndTakeTheDefaultAsTheirOneValue) {
  ASSERT_TRUE(readBody(
      "<ColumnRangeList name=\"R1\" dataType=\"float\">"
      "<Item rangeVal=\"min\">1.5</Item><Item rangeVal=\"MAX\">9</Item><Item>4</Item><Item rangeVal=\"Mid\">5</Item>"
      "</ColumnRangeList>"
      "<ColumnRangeList name=\"R2\" dataType=\"int\">"
      "<Item rangeVal=\"Min\">1</Item><Item rangeVal=\"Max\">9</Item><Item rangeVal=\"dEfAuLt\">3</Item>"
      "</ColumnRangeList>"));
  ASSERT_EQ(table.getRangeColumnCount(), 2);
  const PnDataList* bounds = table.getRangeColumnAt(0);
  // These stop the test on a null bound, since the lines below read through both pointers.
  ASSERT_NE(bounds->getMinField(), nullptr);
  ASSERT_NE(bounds->getMaxField(), nullptr);
  EXPECT_EQ(bounds->getMinField()->getDoubleValue(), 1.5);
  EXPECT_EQ(bounds->getMaxField()->getDoubleValue(), 9.0);
  EXPECT_EQ(bounds->getDefaultField(), nullptr);
  EXPECT_EQ(bounds->getElementCount(), 0);
  EXPECT_EQ(bounds->getMinField()->getHeader()->getDataSource(), PnDataSource::eRangeList);

  const PnDataList* full = table.getRangeColumnAt(1);
  ASSERT_EQ(full->getElementCount(), 1);
  EXPECT_EQ(full->getElementAt(0)->getIntValue(), 3);
  // The element and the default field share one header object, so this compares addresses and
  // would fail for an equal copy.
  EXPECT_EQ(full->getElementAt(0)->getHeader(), full->getDefaultField()->getHeader());
  EXPECT_EQ(full->getMinField()->getIntValue(), 1);
}

// Bounds need a numeric type. The refusal happens at an item and not at the column, which is why
// the same text column without items reads well.
TEST_F(FamilyTableReaderTest, ARangeItemOfATextOrTruthColumnFailsTheRead) {
  for (const char* type : {"string", "bool"}) {
    EXPECT_FALSE(readBody(std::string("<ColumnRangeList name=\"R\" dataType=\"") + type +
                          "\"><Item rangeVal=\"Min\">1</Item></ColumnRangeList>"))
        << type;
  }
  // Without items there is nothing to refuse.
  EXPECT_TRUE(readBody("<ColumnRangeList name=\"R\" dataType=\"string\"/>"));
}

// Numbers are read leniently: "3.5mm" gives 3.5 from its leading part, and "abc" gives 0. An
// integer too large for 32 bits, such as 99999999999, gives 0 and is not cut to the largest value.
// None of these fail the read.
TEST_F(FamilyTableReaderTest, CellsConvertByTheirColumnsDataType) {
  const struct {
    const char* dataType;
    const char* text;
    double number;  // doubles, integers and truth values (1/0)
    const wchar_t* textValue;
  } cases[] = {
      {"float", "12.5", 12.5, nullptr},   {"float", "abc", 0.0, nullptr},   {"float", "3.5mm", 3.5, nullptr},
      {"int", "42", 42, nullptr},         {"int", "x7", 0, nullptr},        {"int", "99999999999", 0, nullptr},
      {"bool", "1", 1, nullptr},          {"bool", "0", 0, nullptr},        {"bool", "True", 1, nullptr},
      {"bool", "FALSE", 0, nullptr},      {"string", "a b", 0, L"a b"},
  };
  for (const auto& c : cases) {
    const std::string body = std::string("<ColumnConst name=\"K\" dataType=\"") + c.dataType + "\">" + c.text +
                             "</ColumnConst>";
    ASSERT_TRUE(readBody(body)) << c.dataType << " " << c.text;
    // Index 0 is the constant of this case, because a read whose file loads replaces what the
    // previous case left in the table.
    const PnDataField* field = table.getConstantColumnAt(0);
    const std::string label = std::string(c.dataType) + " " + c.text;
    if (c.textValue != nullptr) {
      EXPECT_EQ(field->getStringValue(), c.textValue) << label;
    } else if (std::string(c.dataType) == "float") {
      EXPECT_EQ(field->getDoubleValue(), c.number) << label;
    } else if (std::string(c.dataType) == "int") {
      EXPECT_EQ(field->getIntValue(), static_cast<int>(c.number)) << label;
    } else {
      EXPECT_EQ(field->getBoolValue(), c.number != 0) << label;
    }
    EXPECT_EQ(field->getHeader()->getDataSource(), PnDataSource::eConstant) << label;
  }
}

// One bad truth value is tried in each place a cell can stand: a row, a list and a constant. In
// the list the first item is valid, so the failure must come from the second.
TEST_F(FamilyTableReaderTest, ARejectedTruthValueFailsTheReadWithoutThrowing) {
  const std::string cells[] = {
      rows(1) + "<Column name=\"B\" dataType=\"bool\"><Row>yes</Row></Column>",
      "<ColumnConstList name=\"L\" dataType=\"bool\"><Item>1</Item><Item>maybe</Item></ColumnConstList>",
      "<ColumnConst name=\"K\" dataType=\"bool\">yes</ColumnConst>",
  };
  for (const std::string& body : cells) {
    // Starts as true so that a throw, which would skip the assignment, also makes the check for
    // false below fail.
    bool read = true;
    EXPECT_NO_THROW(read = readBody(body)) << body;
    EXPECT_FALSE(read) << body;
  }
}

// A missing attribute leaves the column visible, as do "TRUE" and "1"; "False" hides it whatever
// its letter case.
TEST_F(FamilyTableReaderTest, VisibilityFollowsTheFalseWordsOnly) {
  ASSERT_TRUE(readBody(
      "<ColumnConst name=\"A\" dataType=\"int\" visible=\"TRUE\">1</ColumnConst>"
      "<ColumnConst name=\"B\" dataType=\"int\" visible=\"1\">1</ColumnConst>"
      "<ColumnConst name=\"C\" dataType=\"int\">1</ColumnConst>"
      "<ColumnConst name=\"D\" dataType=\"int\" visible=\"False\">1</ColumnConst>"));
  ASSERT_EQ(table.getConstantColumnCount(), 4);
  EXPECT_TRUE(table.getConstantColumnAt(0)->getHeader()->isVisible());
  EXPECT_TRUE(table.getConstantColumnAt(1)->getHeader()->isVisible());
  EXPECT_TRUE(table.getConstantColumnAt(2)->getHeader()->isVisible());
  EXPECT_FALSE(table.getConstantColumnAt(3)->getHeader()->isVisible());
}

// The header keeps two types: text for the stored expression, and the declared "float" as the type
// the evaluated value will have.
TEST_F(FamilyTableReaderTest, ACalculatedColumnHoldsItsExpressionAsTextOfTheDeclaredResultType) {
  ASSERT_TRUE(readBody("<ColumnCalc name=\"WTh\" dataType=\"float\" context=\"WallThickness\">$PID / 12</ColumnCalc>"));
  ASSERT_EQ(table.getCalcColumnCount(), 1);
  const PnDataField* column = table.getCalcColumnAt(0);
  EXPECT_EQ(column->getHeader()->getDataType(), PnDataType::eString);
  EXPECT_EQ(column->getHeader()->getCalcValueType(), PnDataType::eDouble);
  EXPECT_EQ(column->getHeader()->getDataSource(), PnDataSource::eCalculated);
  EXPECT_EQ(column->getStringValue(), L"$PID / 12");
}

// The type name for doubles is "float", so "double" is unknown, and a missing dataType counts as
// an empty unknown name. Such columns are dropped while the read still succeeds, leaving B at
// index 0. Constants are handled before calculated columns, which fixes the order of the two
// messages.
TEST_F(FamilyTableReaderTest, AColumnOfUnknownDataTypeIsSkippedWithAMessage) {
  ASSERT_TRUE(readBody("<ColumnConst name=\"A\" dataType=\"double\">1</ColumnConst>"
                       "<ColumnConst name=\"B\" dataType=\"int\">2</ColumnConst>"
                       "<ColumnCalc name=\"C\">1+1</ColumnCalc>"));
  ASSERT_EQ(table.getConstantColumnCount(), 1);
  EXPECT_EQ(table.getConstantColumnAt(0)->getHeader()->getCode(), L"B");
  EXPECT_EQ(table.getCalcColumnCount(), 0);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0], loadModuleString(1233) + loadModuleString(1219) + L"double\n");
  EXPECT_EQ(printed[1], loadModuleString(1233) + loadModuleString(1219) + L"\n");
}

TEST_F(FamilyTableReaderTest, CustomSizingComesFromTheFirstCustomSizingField) {
  // The context name is taken from the vocabulary by its id, so the XML below always uses the
  // spelling the vocabulary gives for that id.
  const EvRmCString context = PnNetworkPartEnumMapMgr::getContextName(214);
  const std::string name(context.begin(), context.end());
  const struct {
    std::string body;
    bool expected;
  } cases[] = {
      {"", true},
      {"<ColumnConst name=\"CusSF\" dataType=\"bool\" context=\"" + name + "\">0</ColumnConst>", false},
      {"<ColumnConst name=\"CusSF\" dataType=\"bool\" context=\"" + name + "\">1</ColumnConst>", true},
      // Not a truth value: the flag stays on.
      {"<ColumnConst name=\"CusSF\" dataType=\"int\" context=\"" + name + "\">0</ColumnConst>", true},
      // Rows come before constants.
      {rows(1) + "<Column name=\"CusSF\" dataType=\"bool\" context=\"" + name + "\"><Row>0</Row></Column>" +
           "<ColumnConst name=\"CusSF\" dataType=\"bool\" context=\"" + name + "\">1</ColumnConst>",
       false},
  };
  // All cases go through one table, so a case also shows that the flag is worked out anew and not
  // carried over: the second turns it off and the third turns it on again. In the last case the
  // row's 0 wins over the constant's 1.
  for (const auto& c : cases) {
    ASSERT_TRUE(readBody(c.body)) << c.body;
    EXPECT_EQ(table.getCustomSizing(), c.expected) << c.body;
  }
  // The flag is set also when a section fails.
  EXPECT_FALSE(readBody("<ColumnConst name=\"CusSF\" dataType=\"bool\" context=\"" + name +
                        "\">0</ColumnConst><ColumnConst name=\"X\" dataType=\"bool\">yes</ColumnConst>"));
  EXPECT_FALSE(table.getCustomSizing());
}

// Only the word "table", in any letter case, selects the table's own folder. A missing attribute,
// "Catalog" and the near match "Tables" all fall back to the catalog folder.
TEST_F(FamilyTableReaderTest, PathsAreRelativeToTheTablesFolderOnlyForTable) {
  const struct {
    const char* attribute;
    bool relativeToTable;
  } cases[] = {{"", false}, {" pathsRelativeTo=\"table\"", true}, {" pathsRelativeTo=\"TABLE\"", true},
               {" pathsRelativeTo=\"Catalog\"", false}, {" pathsRelativeTo=\"Tables\"", false}};
  // The table lies one folder below the catalog, so the two bases differ: img/pic.png becomes
  // Chapter/img/pic.png for "table" and stays img/pic.png directly under the catalog folder
  // otherwise.
  std::filesystem::create_directory(folder.path() / "Chapter");
  for (const auto& c : cases) {
    const std::string view = std::string("<ColumnConstView") + c.attribute +
                             "><Images><Image><URL xlink:href=\"img/pic.png\"/></Image></Images>"
                             "<Recipe>rec.oxd</Recipe></ColumnConstView>";
    ASSERT_TRUE(readText(tableXml("", view), "Chapter/family.xml")) << c.attribute;
    const EvRmCString base = c.relativeToTable ? catalogFolder() + L"Chapter/" : catalogFolder();
    EXPECT_EQ(table.getImagePath(), base + L"img/pic.png") << c.attribute;
    EXPECT_EQ(table.getRecipePath(), base + L"rec.oxd") << c.attribute;
    // The preference means relative to the catalog, so it is the opposite of the case's
    // relativeToTable.
    EXPECT_EQ(table.getRelativePathPreference(), !c.relativeToTable) << c.attribute;
  }
}

// An empty reference stays an empty path; the base folder is not put in front of it.
TEST_F(FamilyTableReaderTest, ImageAndRecipeReferencesAreRequiredButMayBeEmpty) {
  ASSERT_TRUE(readText(tableXml("", "<ColumnConstView><Images><Image><URL xlink:href=\"\"/></Image></Images>"
                                    "<Recipe></Recipe></ColumnConstView>")));
  EXPECT_EQ(table.getImagePath(), L"");
  EXPECT_EQ(table.getRecipePath(), L"");

  // Each view lacks one required thing: the whole view, the images, the URL's href attribute, and
  // the recipe.
  const std::string views[] = {
      "",
      "<ColumnConstView><Recipe>r</Recipe></ColumnConstView>",
      "<ColumnConstView><Images><Image><URL/></Image></Images><Recipe>r</Recipe></ColumnConstView>",
      "<ColumnConstView><Images><Image><URL xlink:href=\"a.png\"/></Image></Images></ColumnConstView>",
  };
  for (const std::string& view : views) EXPECT_FALSE(readText(tableXml("", view))) << view;
  // The sections were read before the view failed.
  ASSERT_FALSE(readText(tableXml("<ColumnConst name=\"K\" dataType=\"int\">5</ColumnConst>", "")));
  // A failed read can leave the table partly filled, so a caller has to go by the returned value
  // and not by whether the table has content.
  EXPECT_EQ(table.getConstantColumnCount(), 1);
}

TEST_F(FamilyTableReaderTest, ATableDeclaringAnExternalEntityReadsWithoutResolvingIt) {
  // The entity's target really exists, so a parser that resolved the entity would have text to put
  // in, and the comparison at the end would show it.
  folder.writeText("secret.txt", "SECRET-CONTENT");
  const std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE pXMLTable [<!ENTITY ext SYSTEM \"" +
                          folder.native("secret.txt") + "\">]>\n" +
                          "<pXMLTable xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + kView +
                          "<ColumnConst name=\"K\" dataType=\"string\">&ext;</ColumnConst></pXMLTable>\n";
  ASSERT_TRUE(readText(xml));
  ASSERT_EQ(table.getConstantColumnCount(), 1);
  // The reference stays as it was written.
  EXPECT_EQ(table.getConstantColumnAt(0)->getStringValue(), L"&ext;");
}

}  // namespace
