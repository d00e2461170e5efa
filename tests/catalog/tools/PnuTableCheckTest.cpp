// The table file check: what makes a file a usable part-family table, and the code that says why not.
#include <gtest/gtest.h>

#include "catalog/PnCatalogLastError.h"
#include "catalog/tools/PnuCatalogTableCheck.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "win/ScratchFolder.h"

namespace {

// The smallest view that passes the check: an image URL directly under Image, and a recipe. Both
// may be empty, since only their presence counts.
constexpr char kView[] = "<ColumnConstView><Images><Image><URL xlink:href=\"\"/></Image></Images><Recipe/></ColumnConstView>";

}  // namespace

TEST(PnuTableCheck, ATableFileNeedsItsRootViewEntriesAndMatchingRowCounts) {
  struct Case {
    const char* label;
    std::string text;
    bool passes;
    std::int32_t code;
  };
  // The URL is present but sits under an additional element, so the check must follow the exact
  // path and not search the whole subtree.
  const std::string deeper =
      "<ColumnConstView><Images><Image><Extra><URL xlink:href=\"\"/></Extra></Image></Images><Recipe/></ColumnConstView>";
  // The unique column sets the row count for the table. With two entries here, each Column has to
  // have two rows as well.
  const std::string rows = "<ColumnUnique><RowUnique>a</RowUnique><RowUnique>b</RowUnique></ColumnUnique>";
  // The cases cover the codes in turn: unreadable XML, a missing root or view entry, and row
  // counts that differ. Columns are compared one by one, so a short second column fails after a
  // correct first, and an unknown element between them is ignored.
  const Case cases[] = {
      {"root Table without columns", std::string("<Table>") + kView + "</Table>", true, 42},
      {"root pXMLTable with rows", std::string("<pXMLTable>") + kView + rows +
                                       "<Column><Row>1</Row><Row>2</Row></Column><Other/>"
                                       "<Column><Row>3</Row><Row>4</Row></Column></pXMLTable>", true, 42},
      {"not XML", "<Table>", false, eCatErrTableRead},
      {"another root", std::string("<Catalog>") + kView + "</Catalog>", false, eCatErrTableElementMissing},
      {"image URL one level deeper", "<Table>" + deeper + "</Table>", false, eCatErrTableElementMissing},
      {"no recipe", "<Table><ColumnConstView><Images><Image><URL/></Image></Images></ColumnConstView></Table>", false,
       eCatErrTableElementMissing},
      {"rows without ColumnUnique", std::string("<Table>") + kView + "<Column><Row>1</Row></Column></Table>", false,
       eCatErrTableRowCount},
      {"a row short", std::string("<Table>") + kView + rows + "<Column><Row>1</Row></Column></Table>", false,
       eCatErrTableRowCount},
      {"the second column a row short", std::string("<Table>") + kView + rows +
                                            "<Column><Row>1</Row><Row>2</Row></Column><Column><Row>3</Row></Column></Table>",
       false, eCatErrTableRowCount},
  };
  ScratchFolder folder;
  const PnuCatalogXmlPart handler;
  for (const Case& c : cases) {
    folder.writeText("t.xml", c.text);
    // 42 is a marker. A file that passes must leave the last error untouched, so the marker is
    // still expected afterwards, and a failure must overwrite it.
    setCatalogLastError(42);
    EXPECT_EQ(checkPartTableFile(handler, L"/t.xml", folder.wide()), c.passes) << c.label;
    EXPECT_EQ(getCatalogLastError(), c.code) << c.label;
  }
  // The last error is global and would make a later constructive lookup fail, so it is cleared at
  // the end.
  setCatalogLastError(0);
}
