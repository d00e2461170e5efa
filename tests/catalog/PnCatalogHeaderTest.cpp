// Catalog header, supplier, image and link: readers, writers and a part entry's references.
#include <gtest/gtest.h>

#include "PnCatalogWriteFixture.h"
#include "catalog/PnCatalogMessages.h"
#include "com/ComXmlDocument.h"
#include "frame/PnResourceModule.h"

using namespace catalogtest;

namespace {


// Checks the descriptive parts of a catalog file from both sides: static readers run on documents
// parsed from literal text, while the catalog's own methods read and rewrite files in the scratch
// folder. Writers are checked by loading the saved file again, so the assertions see what reached
// the disk. Failing calls are checked for what they leave behind as well: output strings, file
// text, last error and printed message. This helper ignores the parse result, so malformed text
// shows up only through the assertions that follow.
ComXmlDocument fromText(const std::string& xml) {
  ComXmlDocument document;
  document.loadXml(winFromUtf8(xml));
  return document;
}

class PnCatalogHeader : public PipeCatalogFixture {};

}  // namespace

// Each leading parent step removes one folder from the end of the catalog folder: two steps from
// D:\cat\pipes\box leave D:\cat. A parent step after a named folder stays in the path as text, as
// in img\..\c.png.
TEST_F(PnCatalogHeader, ImageReferencesClimbOnlyByTheirLeadingParentSteps) {
  struct Case {
    const char* href;
    const wchar_t* folder;
    const wchar_t* path;
  };
  // The results use backslashes whichever separator came in, and a folder with or without a
  // trailing one joins the same way. The "top" row has more steps than folders: the climb stops at
  // the last remaining folder, so the result is top\b.png.
  const Case cases[] = {
      {"..\\pics\\b.png", L"E:\\lib\\pipes\\", L"E:\\lib\\pics\\b.png"},
      {"../pics/b.png", L"E:/lib/pipes", L"E:\\lib\\pics\\b.png"},
      {"..\\..\\b.png", L"D:\\cat\\pipes\\box", L"D:\\cat\\b.png"},
      {"img\\..\\c.png", L"E:\\lib", L"E:\\lib\\img\\..\\c.png"},
      {"..\\..\\..\\b.png", L"top", L"top\\b.png"},
      {"b.png", L"E:\\lib\\", L"E:\\lib\\b.png"},
  };
  for (const Case& c : cases) {
    const ComXmlDocument document =
        fromText(std::string("<pXML xmlns:xlink=\"x\"><Images><Image><URL xlink:href=\"") + c.href +
                 "\"/></Image></Images></pXML>");
    EvRmCString folder = c.folder;
    EvRmCString path;
    ASSERT_TRUE(PnCatalogXmlReader::readCatalogImage(document, folder, path)) << c.href;
    EXPECT_EQ(path, c.path) << c.href;
  }
  EvRmCString folder = L"E:\\lib";
  EvRmCString path = L"untouched";
  // Without an href the reader fails and must not touch the caller's path, which the marker text
  // proves.
  EXPECT_FALSE(PnCatalogXmlReader::readCatalogImage(fromText("<pXML><Images><Image><URL/></Image></Images></pXML>"),
                                                    folder, path));
  EXPECT_EQ(path, L"untouched");
}

TEST_F(PnCatalogHeader, TheCatalogInfoReadsSupplierImageAndLink) {
  EvRmCString name;
  EvRmCString desc;
  EvRmCString image;
  EvRmCString link;
  ASSERT_TRUE(catalog->getDomainCatalogInfo(PnDomain::ePipe, name, desc, image, link));
  EXPECT_EQ(name, L"Maker");
  EXPECT_EQ(desc, L"The maker");
  // The folder comes back with backslashes, joined to the (empty) reference.
  EvRmCString expected = folder.wide() + L"\\";
  expected.replaceAll(L"/", L"\\");
  EXPECT_EQ(image, expected);
  EXPECT_EQ(link, L"https://example.org");

  // A supplier without Desc reads its name as its description.
  const ComXmlDocument bare = fromText("<pXML><Supplier name=\"Solo\"/></pXML>");
  ASSERT_TRUE(PnCatalogXmlReader::readCatalogSupplier(bare, name, desc));
  EXPECT_EQ(desc, L"Solo");
  // The name is required: the description can fall back on it, but nothing stands in for a missing
  // name.
  EXPECT_FALSE(PnCatalogXmlReader::readCatalogSupplier(fromText("<pXML><Supplier/></pXML>"), name, desc));
  EXPECT_FALSE(PnCatalogXmlReader::readCatalogLink(bare, link));

  EvRmCString text;
  EXPECT_TRUE(catalog->getCatalogFileDesc(pipes(), text));
  EXPECT_EQ(text, L"Test catalog");
  // An empty path fails with the bad-argument code, and the call before it shows the same method
  // succeeding on a real file.
  EXPECT_FALSE(catalog->getCatalogFileDesc(L"", text));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  // The description is also found under a SitePart root, so the reader is not tied to pXML.
  folder.writeText("site.xml", schemaCatalog(kTestCatalogId, pipeRules(), "", "SitePart"));
  EXPECT_EQ(catalog->getXmlReader().readCatalogDescription(folder.wide("site.xml")), L"Test catalog");
}

TEST_F(PnCatalogHeader, TheHeaderWriterSavesAReadOnlyFileAndLeavesItNormal) {
  ASSERT_TRUE(winSetReadOnly(pipes()));
  // The image lies below the catalog folder, so the writer stores only the remainder,
  // pics\cat.png, and the catalog can move together with its pictures.
  const std::wstring image = folder.wide() + L"\\pics\\cat.png";
  ASSERT_TRUE(catalog->updateCatalogHeader(pipes(), L"Renamed", L"NEW-ID", L"New description", image));
  EXPECT_FALSE(winIsReadOnly(pipes()));
  ComXmlDocument document;
  // Loading from disk again proves that the values were saved and not merely changed in memory.
  ASSERT_TRUE(document.load(pipes()));
  const ComXmlNode root = document.documentElement();
  EXPECT_EQ(root.getAttribute(L"name"), L"Renamed");
  EXPECT_EQ(root.getAttribute(L"id"), L"NEW-ID");
  EXPECT_EQ(root.selectSingleNode(L"./Desc").text(), L"New description");
  EXPECT_EQ(root.selectSingleNode(L"./Images/Image/URL").getAttribute(L"xlink:href"), L"pics\\cat.png");

  // An image outside the catalog folder is written as it is.
  ASSERT_TRUE(catalog->updateCatalogHeader(pipes(), L"Renamed", L"NEW-ID", L"d", L"/elsewhere/cat.png"));
  ASSERT_TRUE(document.load(pipes()));
  EXPECT_EQ(document.selectSingleNode(L"/pXML/Images/Image/URL").getAttribute(L"xlink:href"), L"/elsewhere/cat.png");

  // The supplier writer clears the read-only mode too.
  ASSERT_TRUE(winSetReadOnly(pipes()));
  ASSERT_TRUE(catalog->setSupplierLink(pipes(), L"Other Maker", L"https://example.org/other"));
  EXPECT_FALSE(winIsReadOnly(pipes()));
  EvRmCString name, desc, img, link;
  // This form takes the file path where getDomainCatalogInfo takes a domain, so the values come
  // from the file just written.
  ASSERT_TRUE(catalog->getCatalogFileInfo(pipes(), name, desc, img, link));
  EXPECT_EQ(name, L"Other Maker");
  EXPECT_EQ(link, L"https://example.org/other");
}

TEST_F(PnCatalogHeader, AHeaderWithoutDescIsNotWrittenAtAll) {
  std::string xml = schemaCatalog(kTestCatalogId, pipeRules());
  // The 28 characters are two spaces, 6 for the opening tag, 12 of text, 7 for the closing tag and
  // the line break. If the fixture's text changes and find() misses, erase() throws, so the test
  // cannot pass on an unaltered file.
  xml.erase(xml.find("  <Desc>Test catalog</Desc>\n"), 28);
  folder.writeText("pipes.xml", xml);
  // Emptied so that the comparison below holds just what this update prints.
  printed.clear();
  EXPECT_FALSE(catalog->updateCatalogHeader(pipes(), L"Renamed", L"NEW-ID", L"x", L""));
  // The name and id could have been set without a Desc element, but the update is all or nothing:
  // the file stays the same to the last character.
  EXPECT_EQ(text("pipes.xml"), xml);
  EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n" + pipes());
  // An empty path is refused by the writer after the code is set.
  printed.clear();
  EXPECT_FALSE(catalog->updateCatalogHeader(L"", L"n", L"i", L"d", L""));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  // The message has the same shape as before, with nothing after the line breaks because the path
  // is empty.
  EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n");
}

TEST_F(PnCatalogHeader, APartEntryGetsItsImageAndTableReferences) {
  ComXmlDocument document = fromText("<pXML><Chapter><Part/></Chapter></pXML>");
  const ComXmlNode part = document.selectSingleNode(L"//Part");
  // The test keeps ownership and passes the table by reference, so one table serves all three
  // documents below.
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  table->setImagePath(folder.wide() + L"\\pics\\pipe.png");
  ASSERT_TRUE(PnCatalogXmlReader::addPartImagesAndTableRef(document, part, folder.wide() + L"\\", L"Main\\Pipe.xml", *table));
  const ComXmlNode url = part.selectSingleNode(L"./Images/Image/URL");
  // Stops here on a missing node, before its attributes are read.
  ASSERT_FALSE(url.isNull());
  EXPECT_EQ(url.getAttribute(L"xlink:title"), L"Circular concrete pipe");
  EXPECT_EQ(url.getAttribute(L"xlink:href"), L"pics\\pipe.png");
  EXPECT_EQ(url.getAttribute(L"xlink:show"), L"embed");
  EXPECT_EQ(url.getAttribute(L"xlink:actuate"), L"onLoad");
  // Reading attributes by name cannot show their order, so the serialized text is searched for it.
  // The checks above have already shown that both attributes exist.
  EXPECT_EQ(document.xml().find(L"xlink:title") < document.xml().find(L"xlink:actuate"), true);
  EXPECT_EQ(part.selectSingleNode(L"./TableRef/URL").getAttribute(L"xlink:href"), L"Main\\Pipe.xml");

  // An image outside the catalog folder stays as it is; a description that is no text fails.
  ComXmlDocument second = fromText("<pXML><Part/></pXML>");
  table->setImagePath(L"/other/pic.png");
  ASSERT_TRUE(PnCatalogXmlReader::addPartImagesAndTableRef(second, second.selectSingleNode(L"//Part"),
                                                           folder.wide() + L"\\", L"P.xml", *table));
  EXPECT_EQ(second.selectSingleNode(L"//Image/URL").getAttribute(L"xlink:href"), L"/other/pic.png");
  // Only the header's declared type changes; the column's value is left alone. The declared type
  // is thus enough to make the description count as no text.
  table->getConstantColumnAt(3)->getHeader()->setDataType(PnDataType::eInteger);
  ComXmlDocument third = fromText("<pXML><Part/></pXML>");
  EXPECT_FALSE(PnCatalogXmlReader::addPartImagesAndTableRef(third, third.selectSingleNode(L"//Part"), L"", L"P.xml", *table));
}
