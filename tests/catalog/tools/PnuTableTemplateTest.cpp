// Family table templates: which template loads, its recipe view and the image reference written into it.
#include <gtest/gtest.h>

#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogWriteFixture.h"
#include "catalog/tools/PnuCatalogXmlPart.h"
#include "com/ComXmlDocument.h"
#include "frame/PnResourceModule.h"

using namespace catalogtest;

namespace {

// The tests take the two steps that give a new family table its frame: loading a template into an
// XML document and writing the table's image path into the URL of its recipe view. The preference
// flag goes into both steps, once as an argument and once through the table, and must agree for
// the href to suit the template. Folder and file name are joined as plain text, so a caller passes
// the catalog folder with its trailing separator. Failures come back as false; what a load reports
// is gathered in the fixture's printed text.
class PnuTableTemplate : public CatalogWriteFixture {};

}  // namespace

TEST_F(PnuTableTemplate, ThePreferenceChoosesTheTemplateAndTheImageReference) {
  // The separator belongs to the argument, because the template name is put directly behind it.
  const EvRmCString catalogFolder = folder.wide() + L"\\";
  struct Case {
    bool relativeToCatalog;
    const wchar_t* pathsRelativeTo;
    const wchar_t* href;
  };
  // For the image pics\sub\y.png below the catalog folder, the first case cuts off the folder and
  // keeps the rest, while the second keeps just the file name y.png.
  const Case cases[] = {{true, L"Catalog", L"pics\\sub\\y.png"}, {false, L"Table", L"y.png"}};
  for (const Case& c : cases) {
    ComXmlDocument document;
    ASSERT_TRUE(PnuCatalogXmlPart::loadTableTemplate(document, catalogFolder, c.relativeToCatalog));
    EXPECT_TRUE(document.preserveWhiteSpace());
    EXPECT_EQ(document.selectSingleNode(L"//ColumnConstView").getAttribute(L"pathsRelativeTo"), c.pathsRelativeTo);
    PnDataRawTable table;
    table.setRelativePathPreference(c.relativeToCatalog);
    table.setImagePath(catalogFolder + L"pics\\sub\\y.png");
    // The third argument leaves no trace in the expected href, which is derived from the table's
    // own image path.
    ASSERT_TRUE(PnuCatalogXmlPart::setRecipeImageHref(document, catalogFolder, L"unused", table));
    EXPECT_EQ(document.selectSingleNode(L"//ColumnConstView//Image//URL").getAttribute(L"xlink:href"), c.href);
  }
  // An image outside the catalog folder stays as it is.
  ComXmlDocument document;
  ASSERT_TRUE(PnuCatalogXmlPart::loadTableTemplate(document, catalogFolder, true));
  PnDataRawTable table;
  table.setImagePath(L"/elsewhere/y.png");
  ASSERT_TRUE(PnuCatalogXmlPart::setRecipeImageHref(document, catalogFolder, L"", table));
  EXPECT_EQ(document.selectSingleNode(L"//URL").getAttribute(L"xlink:href"), L"/elsewhere/y.png");
}

TEST_F(PnuTableTemplate, AMissingTemplateIsReportedWithItsPath) {
  ComXmlDocument document;
  printed.clear();
  // Without a trailing separator the name follows the folder's text directly.
  EXPECT_FALSE(PnuCatalogXmlPart::loadTableTemplate(document, folder.wide(), true));
  // The two texts run together, so a folder /tmp/a would be reported as
  // /tmp/aPnPartTemplate_RelCat.xml.
  EXPECT_EQ(allPrinted(), loadModuleString(kTableTemplateMissingTextId) + L"\n\n" + folder.wide() +
                              L"PnPartTemplate_RelCat.xml");
  printed.clear();
  // An empty folder is refused without a message, unlike a folder in which the template is
  // missing.
  EXPECT_FALSE(PnuCatalogXmlPart::loadTableTemplate(document, L"", true));
  EXPECT_TRUE(printed.empty());
}

TEST_F(PnuTableTemplate, ATemplateWithoutRecipeViewImageOrUrlIsLeftUnchanged) {
  struct Case {
    const char* label;
    const wchar_t* xml;
  };
  // Each case lacks one link of the chain from view to image to URL to href. The first has a
  // complete image under a view name that is not accepted, the second has its URL outside an
  // Image, and the third has the URL but no attribute to fill.
  const Case cases[] = {
      {"no view", L"<pXMLTable><ColumnConstView viewName=\"Other\"><Images><Image><URL xlink:href=\"a\"/></Image></Images>"
                  L"</ColumnConstView></pXMLTable>"},
      {"no image", L"<pXMLTable><ColumnConstView viewName=\"PnPartRecipe\"><URL xlink:href=\"a\"/></ColumnConstView></pXMLTable>"},
      {"no URL with href", L"<pXMLTable><ColumnConstView viewName=\"PnuPartRecipe\"><Images><Image><URL/></Image></Images>"
                           L"</ColumnConstView></pXMLTable>"},
  };
  PnDataRawTable table;
  table.setImagePath(L"/x/y.png");
  for (const Case& c : cases) {
    ComXmlDocument document;
    ASSERT_TRUE(document.loadXml(c.xml));
    // The whole text is compared, so a refusal after a partial edit would show as well.
    const std::wstring before = document.xml();
    EXPECT_FALSE(PnuCatalogXmlPart::setRecipeImageHref(document, L"/x/", L"", table)) << c.label;
    EXPECT_EQ(document.xml(), before) << c.label;
  }
  // The older view name is found when the newer one is missing.
  ComXmlDocument older;
  // The href has to exist but may be empty. With the folder /x/ the image /x/y.png becomes y.png.
  ASSERT_TRUE(older.loadXml(L"<pXMLTable xmlns:xlink=\"x\"><ColumnConstView viewName=\"PnuPartRecipe\"><Images><Image>"
                            L"<URL xlink:href=\"\"/></Image></Images></ColumnConstView></pXMLTable>"));
  EXPECT_TRUE(PnuCatalogXmlPart::setRecipeImageHref(older, L"/x/", L"", table));
  EXPECT_EQ(older.selectSingleNode(L"//URL").getAttribute(L"xlink:href"), L"y.png");
}
