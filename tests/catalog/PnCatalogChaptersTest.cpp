// Catalog chapters and part entries: adding a family under its chapters, chapter specs, repairs, removal, descriptions.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnCatalogWriteFixture.h"
#include "catalog/PnCatalogAddPass.h"
#include "catalog/PnCatalogMessages.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "frame/PnResourceModule.h"

using namespace catalogtest;
namespace fs = std::filesystem;

namespace {


// A family table as the reader gives it: the catalog constants, the subtype and two rows.
std::unique_ptr<PnDataRawTable> familyTable(const wchar_t* name, const wchar_t* id) {
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  // Constant columns are reached by position: 2 holds the family name, 3 its description and 4 its
  // id. Tests below change or remove column 3, so a new column in front of these would break them.
  table->getConstantColumnAt(2)->setStringValue(name);
  table->getConstantColumnAt(4)->setStringValue(id);
  table->appendConstantColumn(textField(PnContextId::eCatalogSubType, L"PSTyp", L"Concrete"));
  addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {300, 450});
  return table;
}

class PnCatalogChapters : public PipeCatalogFixture {
protected:
  // Each call parses the file on disk again, so the checks see what was really written. A document
  // taken earlier does not follow later additions and has to be fetched anew.
  ComXmlDocument saved() const {
    ComXmlDocument document;
    document.load(pipes());
    return document;
  }
  // The catalog's folder with a trailing slash, the form in which the tests hand it to the
  // reader's methods next to a path relative to it.
  std::wstring base() const { return folder.wide() + L"/"; }
};

}  // namespace

TEST_F(PnCatalogChapters, AFamilyGetsItsChaptersFoldersAndEntryAndIsReplacedWhenAddedAgain) {
  // Only "Drains" gets a description. "Box" has none, so its Desc element below falls back on the
  // chapter's own name.
  catalog->setChapterDesc(L"Drains", L"Drainage parts");
  std::unique_ptr<PnDataRawTable> table = familyTable(L"Box Culvert", L"F-1");
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Drains/Box/F.xml", *table));
  // The folders follow from the relative path: "Drains/Box/F.xml" gives Drains and, inside it,
  // Box.
  EXPECT_TRUE(fs::is_directory(folder.path() / "Drains" / "Box"));

  ComXmlDocument document = saved();
  const ComXmlNode drains = document.selectSingleNode(L"/pXML/Chapter");
  ASSERT_FALSE(drains.isNull());
  EXPECT_EQ(drains.getAttribute(L"name"), L"Drains");
  // A chapter carries its name twice, as the attribute and as the text that is its first child,
  // ahead of the Desc element.
  EXPECT_EQ(drains.firstChild().text(), L"Drains");
  EXPECT_EQ(drains.selectSingleNode(L"./Desc").text(), L"Drainage parts");
  const ComXmlNode box = drains.selectSingleNode(L"./Chapter");
  ASSERT_FALSE(box.isNull());
  EXPECT_EQ(box.getAttribute(L"name"), L"Box");
  EXPECT_EQ(box.selectSingleNode(L"./Desc").text(), L"Box");
  // No spec file lies beside this chapter's folder, so it gets no id attribute at all rather than
  // an empty one.
  EXPECT_TRUE(box.getAttribute(L"id") == std::nullopt);
  const ComXmlNode part = box.selectSingleNode(L"./Part");
  ASSERT_FALSE(part.isNull());
  EXPECT_EQ(part.getAttribute(L"name"), L"Box Culvert");
  EXPECT_EQ(part.getAttribute(L"id"), L"F-1");
  // The names are collected in document order, so this checks the sequence of the four children
  // and not just their presence.
  std::vector<std::wstring> children;
  for (const ComXmlNode& child : part.childElements()) children.push_back(child.nodeName());
  EXPECT_EQ(children, (std::vector<std::wstring>{L"Desc", L"Images", L"TableRef", L"Extrinsics"}));
  EXPECT_EQ(part.selectSingleNode(L"./TableRef/URL").getAttribute(L"xlink:href"), L"Drains/Box/F.xml");

  // A second family in the chapter, then the first again: replaced, and now the last entry.
  // An entry of the same id elsewhere stays.
  std::unique_ptr<PnDataRawTable> second = familyTable(L"Slab", L"F-2");
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Drains/Box/G.xml", *second));
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Other/F.xml", *table));
  // The new text in column 3 tells the replacing entry from the replaced one, since name and id
  // are the same in both.
  table->getConstantColumnAt(3)->setStringValue(L"Changed description");
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Drains/Box/F.xml", *table));
  document = saved();
  const ComXmlNodeList parts = document.selectNodes(L"//Chapter[@name='Box']/Part");
  // Box received F-1, F-2 and F-1 again. The old F-1 is taken out and the new one appended, which
  // leaves two entries, F-2 and then F-1.
  ASSERT_EQ(parts.length(), 2);
  EXPECT_EQ(parts.item(0).getAttribute(L"id"), L"F-2");
  EXPECT_EQ(parts.item(1).getAttribute(L"id"), L"F-1");
  EXPECT_EQ(parts.item(1).selectSingleNode(L"./Desc").text(), L"Changed description");
  EXPECT_EQ(document.selectNodes(L"//Chapter[@name='Drains']").length(), 1);
  // Replacement is limited to the chapter the path names, so the F-1 entry added under "Other" is
  // still there after F-1 was replaced in Box.
  EXPECT_EQ(document.selectNodes(L"//Chapter[@name='Other']/Part[@id='F-1']").length(), 1);

  // Without folders the entry goes under the root.
  std::unique_ptr<PnDataRawTable> top = familyTable(L"Top", L"T-1");
  ASSERT_TRUE(catalog->getXmlReader().addPartToCatalogFile(pipes(), base(), L"Top.xml", *top));
  EXPECT_EQ(saved().selectNodes(L"/pXML/Part[@id='T-1']").length(), 1);
}

TEST_F(PnCatalogChapters, WithinOnePassAFamilyAddedAgainIsReplacedInOldAndNewChapters) {
  std::unique_ptr<PnDataRawTable> table = familyTable(L"Box Culvert", L"F-1");
  // This addition is saved to the file, so the document loaded next already holds chapter "Old"
  // with an F-1 entry before the pass begins.
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Old/F.xml", *table));
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  ASSERT_TRUE(loadCatalogXmlDocument(document, root, rules, pipes()));
  PnCatalogXmlReader& reader = catalog->getXmlReader();
  // One pass object goes through all five additions. The reader must still find the entries made
  // earlier in the same pass, or the second round would add duplicates.
  PnCatalogAddPass pass;
  std::unique_ptr<PnDataRawTable> second = familyTable(L"Slab", L"F-2");
  // The descriptions mark the rounds: "Again" for the first and "Last" for the second. Finding
  // "Last" in both chapters shows that the later entry won.
  table->getConstantColumnAt(3)->setStringValue(L"Again");
  // A chapter the document held before the pass, then one the pass makes, each given the
  // family twice; another family between the two additions to the new one.
  for (const wchar_t* path : {L"Old/F.xml", L"New/F.xml"})
    ASSERT_TRUE(reader.addPartUnderChapterPath(document, root, rules, base(), path, *table, &pass)) << path;
  ASSERT_TRUE(reader.addPartUnderChapterPath(document, root, rules, base(), L"New/G.xml", *second, &pass));
  table->getConstantColumnAt(3)->setStringValue(L"Last");
  for (const wchar_t* path : {L"Old/F.xml", L"New/F.xml"})
    ASSERT_TRUE(reader.addPartUnderChapterPath(document, root, rules, base(), path, *table, &pass)) << path;
  for (const wchar_t* chapter : {L"Old", L"New"}) {
    // The chapter name is bound to the {name} placeholder instead of being pasted into the query
    // text.
    const ComXmlNodeList parts =
        document.selectNodes(L"//Chapter[@name={name}]/Part[@id='F-1']", {{L"name", chapter}});
    ASSERT_EQ(parts.length(), 1) << chapter;
    EXPECT_EQ(parts.item(0).selectSingleNode(L"./Desc").text(), L"Last") << chapter;
  }
  EXPECT_EQ(document.selectNodes(L"/pXML/Chapter[@name='Old']").length(), 1) << "the chapter found, not made again";
  EXPECT_EQ(document.selectNodes(L"/pXML/Chapter[@name='New']").length(), 1);
  // "New" was given F-1, F-2 and F-1 again. The last addition removes the first entry and goes to
  // the end, so F-2 is now at index 0.
  const ComXmlNodeList fresh = document.selectNodes(L"//Chapter[@name='New']/Part");
  ASSERT_EQ(fresh.length(), 2);
  EXPECT_EQ(fresh.item(0).getAttribute(L"id"), L"F-2");
}

TEST_F(PnCatalogChapters, UnsafeOrInvalidPathsAreRefusedBeforeAnythingChanges) {
  // The link sits inside the catalog folder but leads out of it. "outside\F.xml" thus looks like a
  // harmless relative path and can be refused only by looking at the file system.
  fs::create_directory_symlink(fs::temp_directory_path(), folder.path() / "outside");
  const std::string before = text("pipes.xml");
  std::unique_ptr<PnDataRawTable> table = familyTable(L"Box", L"F-1");
  // The list covers an empty path, dot and empty segments, absolute and drive paths, segments with
  // a leading or trailing space, colons in a folder or file name, a blank file name, and the link
  // made above.
  const std::wstring refused[] = {L"",
                                  L"A/./F.xml",
                                  L"A/../F.xml",
                                  L"A//F.xml",
                                  L"../Up/F.xml",
                                  L"/abs/F.xml",
                                  L"C:\\x\\F.xml",
                                  L" Lead\\F.xml",
                                  L"Trail \\F.xml",
                                  L"Co:lon\\F.xml",
                                  L"A\\Bad:Name.xml",
                                  L"A\\ .xml",
                                  L"outside\\F.xml"};
  for (const std::wstring& path : refused) {
    // Clearing the captured text for each path lets the comparison below demand exactly one
    // message, the failure text followed by the catalog's path.
    printed.clear();
    EXPECT_FALSE(catalog->getXmlReader().addPartToCatalogFile(pipes(), base(), path, *table)) << winToUtf8(path);
    EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n" + pipes()) << winToUtf8(path);
    EXPECT_EQ(text("pipes.xml"), before) << winToUtf8(path);
  }
  // Several refused paths begin with a valid segment, such as "A" in "A//F.xml". None of these
  // folders may exist, so the whole path has to be checked before the first folder is made. "Lead"
  // is listed too, in case a space were trimmed instead of refused.
  for (const char* made : {"A", "Lead", " Lead", "Trail ", "Co:lon", "Up", "abs", "x"})
    EXPECT_FALSE(fs::exists(folder.path() / made)) << made;

  // A table without a part description fails after its chapters were made: the file stays.
  std::unique_ptr<PnDataRawTable> partial = familyTable(L"Box", L"F-1");
  partial->removeConstantColumnAt(3);
  EXPECT_FALSE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"New/F.xml", *partial));
  EXPECT_EQ(text("pipes.xml"), before);
  // A save failing at the rename leaves the file byte-identical and is reported.
  winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return stage == WinWriteStage::eRename; });
  printed.clear();
  EXPECT_FALSE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"New/F.xml", *table));
  // The hook is set through a free function and not through the catalog object. Left in place, it
  // would fail later saves at the rename as well, so it is cleared before the checks.
  winSetWriteFailureHook({});
  EXPECT_EQ(text("pipes.xml"), before);
  EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n" + pipes());
}

TEST_F(PnCatalogChapters, ANewChapterTakesItsSpecFileAndAnExistingOneDoesNot) {
  // The spec file is written into the "Drains" folder, so that folder has to exist first.
  fs::create_directory(folder.path() / "Drains");
  // The spec of a chapter lies beside the chapter's folder and bears its name: Drains/Box.ID
  // belongs to Drains/Box. Its id becomes the attribute, desc the Desc element, and url the
  // address under Link/URL.
  folder.writeText("Drains/Box.ID", "[ChapterSpec]\nid=CH-7\ndesc=Box culverts\nurl=https://example.org/box\n");
  folder.writeText("Drains.ID", "[ChapterSpec]\nid=CH-1\n");
  // "Drains" exists already: its spec is not applied; "Box" is new.
  const std::string existing = schemaCatalog(kTestCatalogId, pipeRules(), "  <Chapter name=\"Drains\">Drains\n    <Desc>Drains</Desc>\n  </Chapter>\n");
  catalog = currentCatalogWith(existing);
  std::unique_ptr<PnDataRawTable> table = familyTable(L"Box", L"F-1");
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Drains/Box/F.xml", *table));
  ComXmlDocument document = saved();
  EXPECT_EQ(document.selectNodes(L"//Chapter[@name='Drains']").length(), 1);
  // Drains.ID offers CH-1, yet the chapter that was already in the catalog stays without an id.
  EXPECT_TRUE(document.selectSingleNode(L"//Chapter[@name='Drains']").getAttribute(L"id") == std::nullopt);
  const ComXmlNode box = document.selectSingleNode(L"//Chapter[@name='Box']");
  EXPECT_EQ(box.getAttribute(L"id"), L"CH-7");
  EXPECT_EQ(box.selectSingleNode(L"./Desc").text(), L"Box culverts");
  const ComXmlNode url = box.selectSingleNode(L"./Link/URL");
  ASSERT_FALSE(url.isNull());
  EXPECT_EQ(url.getAttribute(L"xlink:href"), L"https://example.org/box");
  // The spec has no entry for a title, and the link then carries this literal text.
  EXPECT_EQ(url.getAttribute(L"xlink:title"), L"???");
  EXPECT_TRUE(fs::is_directory(folder.path() / "Drains" / "Box"));
}

TEST_F(PnCatalogChapters, AMissingRecipeIsLookedForBesideThePartFileWhichIsRewrittenFirst) {
  fs::create_directories(folder.path() / "Drains");
  // All three part files start out identical. The text is kept so that H.xml can be compared with
  // it byte for byte at the end.
  const std::string original = pipeTable("Box", "F-1", {300});
  for (const char* name : {"Drains/F.xml", "Drains/G.xml", "Drains/H.xml"}) folder.writeText(name, original);
  folder.writeText("Drains/box.rcp", "recipe");

  struct Case {
    const wchar_t* file;
    const wchar_t* recipe;
    std::wstring expected;
  };
  // Neither recipe exists under /nowhere. For F.xml a box.rcp lies in the part file's own folder,
  // which gives "Drains\box.rcp" with a backslash; for G.xml there is no such file, and only
  // "gone.rcp" remains.
  const Case cases[] = {
      {L"Drains/F.xml", L"/nowhere/box.rcp", L"Drains\\box.rcp"},  // found beside it: relative to the catalog
      {L"Drains/G.xml", L"/nowhere/gone.rcp", L"gone.rcp"},        // not found: the bare name
  };
  for (const Case& c : cases) {
    PnDataRawTable table;
    ASSERT_TRUE(catalog->readPartTable(c.file, pipes(), table));
    // The recipe is set only on the table in memory. Finding a repaired one in the reloaded part
    // file therefore shows that the addition rewrote that file.
    table.setRecipePath(c.recipe);
    ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, c.file, table)) << winToUtf8(c.file);
    ComXmlDocument rewritten;
    ASSERT_TRUE(rewritten.load(folder.wide() + L"/" + c.file));
    EXPECT_EQ(rewritten.selectSingleNode(L"//Recipe").text(), c.expected) << winToUtf8(c.file);
  }
  // A table without recipe has nothing to repair: its file is not touched.
  PnDataRawTable plain;
  ASSERT_TRUE(catalog->readPartTable(L"Drains/H.xml", pipes(), plain));
  ASSERT_TRUE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Drains/H.xml", plain));
  EXPECT_EQ(text("Drains/H.xml"), original);
  // A read-only part file cannot be repaired: nothing is added.
  ASSERT_TRUE(winSetReadOnly(folder.wide("Drains/G.xml")));
  PnDataRawTable locked;
  ASSERT_TRUE(catalog->readPartTable(L"Drains/G.xml", pipes(), locked));
  locked.setRecipePath(L"/nowhere/gone.rcp");
  // This text already holds the entries of F, G and H added above. The refused addition must leave
  // G's present entry alone too, not just avoid adding a new one.
  const std::string before = text("pipes.xml");
  EXPECT_FALSE(catalog->addPartFamilyToDomainCatalog(PnDomain::ePipe, L"Drains/G.xml", locked));
  EXPECT_EQ(text("pipes.xml"), before);
  winSetFileNormal(folder.wide("Drains/G.xml"));
}

TEST_F(PnCatalogChapters, RemovingTakesTheEntryOfTheIdWhateverItsQuotes) {
  // The id holds both kinds of quote, and an XPath 1.0 string literal can contain only the kind
  // that does not delimit it. No plain literal can spell this id in a query.
  const std::string quoted = "Q\"'1";
  catalog = currentCatalogWith(schemaCatalog(
      kTestCatalogId, pipeRules(),
      "  <Chapter name=\"Main\">Main\n" + partEntry("Quoted", quoted, pipeAttributes("A"), "Q.xml") +
          partEntry("Other", "O-1", pipeAttributes("A"), "O.xml") + "  </Chapter>\n"));
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList found;
  ASSERT_TRUE(catalog->runQuery(&query, &found));
  ASSERT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 2);

  const std::string before = text("pipes.xml");
  // An unknown id makes the removal return false, with the file unchanged and nothing printed: the
  // caller learns of it only from the result.
  PnDataPartLookup unknown;
  unknown.setPartFamilyId(L"missing");
  printed.clear();
  EXPECT_FALSE(catalog->removePartFromCatalog(PnDomain::ePipe, unknown));
  EXPECT_EQ(text("pipes.xml"), before);
  EXPECT_TRUE(printed.empty());

  PnDataPartLookup lookup;
  lookup.setPartFamilyId(winFromUtf8(quoted));
  ASSERT_TRUE(catalog->findParts(pipes(), &query, &found));
  EXPECT_TRUE(catalog->removePartFromCatalog(PnDomain::ePipe, lookup));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // The count drops from 2 to 0 and not to 1, although O-1 is still in the file. The loaded
  // families of the domain do not outlive a removal, so a list obtained earlier must not be relied
  // on.
  EXPECT_EQ(catalog->getPartFamilies(PnDomain::ePipe)->getCount(), 0);
  ComXmlDocument document = saved();
  EXPECT_EQ(document.selectNodes(L"//Part").length(), 1);
  EXPECT_EQ(document.selectSingleNode(L"//Part").getAttribute(L"id"), L"O-1");
}

// The entry taken out of a chapter is its first direct "Part" child whose id (and name, when
// one is given) are those asked for: entries of other names, deeper entries, other elements and
// entries without id do not confuse it.
TEST(PnCatalogPartEntries, RemovingTakesTheFirstChildEntryOfTheIdAndName) {
  // The attribute n numbers the direct Part entries, so the remaining ones can be told apart even
  // where id and name are equal, as with 2 and 3. The nested Part and the "Parts" element are near
  // matches that must survive.
  const std::wstring chapter =
      L"<Chapter name='C'>C"
      L"<Chapter name='D'><Part id='F-1' name='Deep' n='deep'/></Chapter>"
      L"<Parts id='F-1' name='A' n='other'/>"
      L"<Part id='F-1' name='B' n='1'/>"
      L"<Part id='F-1' name='A' n='2'/>"
      L"<Part id='F-1' name='A' n='3'/>"
      L"<Part id='F-\u00e9' name='\u00c9' n='4'/>"
      L"<Part name='NoId' n='5'/>"
      L"</Chapter>";
  // With F-1 and name A, entry 1 is skipped for its name, 2 is removed and 3 stays. With an empty
  // name only the id counts, so entry 1 goes. An empty id matches nothing, not even the entry that
  // has no id.
  struct Case {
    const wchar_t* id;
    const wchar_t* name;
    const wchar_t* left;  // the n of the direct entries left, in order
  } const cases[] = {
      {L"F-1", L"A", L"1 3 4 5"},     {L"F-1", L"", L"2 3 4 5"},         {L"F-1", L"B", L"2 3 4 5"},
      {L"F-1", L"Deep", L"1 2 3 4 5"}, {L"F-\u00e9", L"\u00c9", L"1 2 3 5"}, {L"F-\u00e9", L"A", L"1 2 3 4 5"},
      {L"F-2", L"", L"1 2 3 4 5"},     {L"", L"NoId", L"1 2 3 4 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "id " << winToUtf8(c.id) << ", name " << winToUtf8(c.name));
    ComXmlDocument document;
    ASSERT_TRUE(document.loadXml(chapter));
    const std::wstring all = L"1 2 3 4 5";
    // The expected result follows from the remaining entries: removal reports true exactly in the
    // cases where the list got shorter.
    EXPECT_EQ(PnCatalogXmlReader::removePartEntry(document.documentElement(), c.id, c.name), c.left != all);
    std::wstring left;
    for (const ComXmlNode& part : document.selectNodes(L"/Chapter/Part"))
      left += (left.empty() ? L"" : L" ") + part.getAttribute(L"n").value_or(L"?");
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(document.selectNodes(L"//Chapter[@name='D']/Part").length(), 1);
    EXPECT_EQ(document.selectNodes(L"/Chapter/Parts").length(), 1);
  }
}

TEST_F(PnCatalogChapters, ASearchLoadsTheFirstDescriptionOfEachChapterName) {
  // "Twice" occurs first inside "Main" and later at the top level. Document order decides and not
  // depth, so the nested description is the one kept.
  const std::string chapters =
      "  <Chapter name=\"Main\">Main\n    <Desc>Main chapter</Desc>\n" +
      partEntry("Small", "S-1", pipeAttributes("A"), "Small.xml") +
      "    <Chapter name=\"Twice\">Twice<Desc>first twice</Desc></Chapter>\n  </Chapter>\n"
      "  <Chapter name=\"Twice\">Twice<Desc>second twice</Desc></Chapter>\n"
      "  <Chapter name=\"Bare\">Bare</Chapter>\n"
      "  <Chapter name=\"Same\">Same<Desc>SAME</Desc></Chapter>\n"
      "  <Chapter>NoName<Desc>ignored</Desc></Chapter>\n";
  catalog = currentCatalogWith(schemaCatalog(kTestCatalogId, pipeRules(), chapters));
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  PnDataPartsList found;
  ASSERT_TRUE(catalog->runQuery(&query, &found));
  EvRmCString text;
  // The description is written to the text argument and also returned. A name without an entry
  // comes back unchanged, so "Bare" yields "Bare" and a caller cannot tell a missing description
  // from one equal to the name.
  EXPECT_EQ(catalog->getChapterDesc(text, L"Main"), L"Main chapter");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Twice"), L"first twice");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Bare"), L"Bare");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Same"), L"Same");  // equal but for case: no entry
  EXPECT_EQ(catalog->getChapterDesc(text, L"main"), L"main");  // the name's case counts
  // The lookup from description to name ignores case, unlike the one from name to description
  // above, and also returns its input when nothing matches.
  EXPECT_EQ(catalog->getChapterName(text, L"MAIN CHAPTER"), L"Main");
  EXPECT_EQ(catalog->getChapterName(text, L"no such text"), L"no such text");

  // A catalog without chapters loads and leaves the map as it was.
  ComXmlDocument empty;
  empty.loadXml(L"<pXML/>");
  EXPECT_TRUE(catalog->getXmlReader().loadChapterDescriptions(empty));
  EXPECT_EQ(catalog->getChapterDesc(text, L"Main"), L"Main chapter");
}
