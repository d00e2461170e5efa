// Catalog documents: root and rules checks, the two load tries, bound selection values, no external entities, safe saves.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "PnCatalogFileFixture.h"
#include "catalog/PnCatalogXmlDocuments.h"
#include "catalog/PnCatalogXmlReader.h"
#include "com/ComXmlNodeList.h"
#include "win/WinFile.h"

using namespace catalogtest;

namespace {

// Checks how catalog XML files are loaded, queried, changed and saved, mostly on small files that
// a test writes into the fixture's folder. A load fills in a document, its root and, for a
// catalog, its rules element; the tests then query, edit or save through those. Failures are
// expected as false, an empty string or a null node, so the outputs are checked after a failure as
// well as the answer. Paths go through path(), and HookScope limits a write hook to one block.
class PnCatalogXmlDocuments : public CatalogFileFixture {
protected:
  EvRmCString path(const std::string& name) const { return folder.wide(name); }
};

// Installs a write hook for one block. The destructor also runs when a failing ASSERT leaves the
// test early, so the hook can't reach later saves. It sets an empty hook rather than the previous
// one, so an inner scope would end the outer one's hook too.
struct HookScope {
  explicit HookScope(WinWriteFailureHook hook) { winSetWriteFailureHook(std::move(hook)); }
  ~HookScope() { winSetWriteFailureHook({}); }
};

}  // namespace

// Each row gives a file and the answer expected from both loaders. The root must be pXML or
// SitePart for either of them: other.xml has rules but the root Catalog, and fails both.
TEST_F(PnCatalogXmlDocuments, CatalogLoaderNeedsARootAndARulesElementWhereThePartFamilyLoaderNeedsOnlyTheRoot) {
  folder.writeText("rules.xml", catalogXml("with-rules", true));
  folder.writeText("norules.xml", catalogXml("without-rules", false));
  folder.writeText("site.xml", catalogXml("site", false, "SitePart"));
  folder.writeText("other.xml", catalogXml("other", true, "Catalog"));
  struct Case {
    const char* file;
    bool catalog;
    bool partFamily;
  };
  const Case cases[] = {{"rules.xml", true, true}, {"norules.xml", false, true}, {"site.xml", false, true},
                        {"other.xml", false, false}};
  for (const Case& c : cases) {
    // Fresh objects for each case, so a root or rules element left by an earlier file can't make a
    // later check pass.
    ComXmlDocument document;
    ComXmlElement root;
    ComXmlElement rules;
    EXPECT_EQ(loadCatalogXmlDocument(document, root, rules, path(c.file)), c.catalog) << c.file;
    if (c.catalog) {
      EXPECT_EQ(rules.tagName(), L"PnCIRules");
    }
    ComXmlDocument familyDocument;
    ComXmlElement familyRoot;
    EXPECT_EQ(loadPartFamilyXmlDocument(familyDocument, familyRoot, path(c.file)), c.partFamily) << c.file;
    if (c.partFamily) {
      EXPECT_TRUE(familyRoot.tagName() == L"pXML" || familyRoot.tagName() == L"SitePart");
    }
  }
  // The free functions accept a file without rules, as the part family loader does. The reader's
  // readCatalogId below follows the catalog loader instead: for the same norules.xml it returns an
  // empty id.
  EXPECT_EQ(readCatalogFileId(path("norules.xml")), L"without-rules");
  EXPECT_EQ(readCatalogFileDesc(path("norules.xml")), L"Test catalog");
  EXPECT_TRUE(readCatalogFileId(path("other.xml")).empty());
  EvRmCString id = L"stale";
  EXPECT_TRUE(PnCatalogXmlReader().readCatalogId(id, path("norules.xml")).empty());
  EXPECT_EQ(PnCatalogXmlReader().readCatalogId(id, path("rules.xml")), L"with-rules");
}

// The file is malformed because PnCIRules is still open when pXML closes. A failed load must leave
// root and rules null, so a caller can't go on with half a document.
TEST_F(PnCatalogXmlDocuments, AMalformedFileFailsBothTriesAndAnswersFalse) {
  folder.writeText("broken.xml", "<pXML id=\"x\"><PnCIRules></pXML>");
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  // The counter runs on across loads, so only its growth is compared. Growth of 2 shows that one
  // failing call tries the file twice; the count is taken anew before the part family loader.
  long before = ComXmlDocument::fileLoadCount();
  EXPECT_FALSE(loadCatalogXmlDocument(document, root, rules, path("broken.xml")));
  EXPECT_EQ(ComXmlDocument::fileLoadCount() - before, 2);
  EXPECT_TRUE(root.isNull());
  EXPECT_TRUE(rules.isNull());
  before = ComXmlDocument::fileLoadCount();
  EXPECT_FALSE(loadPartFamilyXmlDocument(document, root, path("broken.xml")));
  EXPECT_EQ(ComXmlDocument::fileLoadCount() - before, 2);
  EXPECT_FALSE(loadPartFamilyXmlDocument(document, root, path("absent.xml")));
  EXPECT_TRUE(readCatalogFileId(path("broken.xml")).empty());
  // A file that can't be loaded gives 1, the same answer as a catalog without the preference
  // element.
  EXPECT_EQ(PnCatalogXmlReader().readRelativePathPreference(path("broken.xml")), 1);
}

// An XPath string literal has no escape for its own delimiter, so a value with both ' and " fits
// in neither kind of quotes. The value is therefore passed by name and stands in the expression as
// {name}.
TEST_F(PnCatalogXmlDocuments, ASelectionValueHoldingBothQuoteCharactersFindsItsNode) {
  folder.writeText("quotes.xml",
                   "<pXML id=\"q\"><PnCIRules/>"
                   "<Part name=\"plain\"/><Part name=\"It's a &quot;pipe&quot;\"/><Part name=\"x' or '1'='1\"/></pXML>");
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  ASSERT_TRUE(loadCatalogXmlDocument(document, root, rules, path("quotes.xml")));
  const std::wstring value = L"It's a \"pipe\"";
  const ComXmlNode found = root.selectSingleNode(L"Part[@name = {name}]", {{L"name", value}});
  ASSERT_FALSE(found.isNull());
  EvRmCString name;
  ASSERT_TRUE(getXmlAttributeText(found, L"name", name));
  EXPECT_EQ(name, value);
  // A value shaped like an injection matches only the node that holds exactly that text.
  EXPECT_EQ(root.selectNodes(L"Part[@name = {name}]", {{L"name", L"x' or '1'='1"}}).length(), 1);
  // Pasted between single quotes, this value would turn the condition into @name = '' or ''='',
  // which is true for every Part. A null result shows that it is compared as plain text.
  EXPECT_TRUE(root.selectSingleNode(L"Part[@name = {name}]", {{L"name", L"' or ''='"}}).isNull());
}

TEST_F(PnCatalogXmlDocuments, AnExternalEntityDeclaredInADoctypeIsNeverFetchedOrExpanded) {
  folder.writeText("secret.txt", "TOP-SECRET-CONTENT");
  const std::string secret = folder.native("secret.txt");
  // Without the rules element the catalog loader refuses the file, but readCatalogFileDesc still
  // reads it; running both forms covers both ways in. The file names the text twice: as a general
  // entity used in Desc and as a parameter entity used inside the DOCTYPE.
  for (const bool withRules : {true, false}) {
    const std::string rules = withRules ? "<PnCIRules/>" : "";
    folder.writeText("entity.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE pXML [\n  <!ENTITY ext SYSTEM \"file://" + secret +
                                       "\">\n  <!ENTITY % remote SYSTEM \"" + secret + "\">\n  %remote;\n]>\n"
                                       "<pXML id=\"e\">" + rules + "<Desc>&ext;</Desc></pXML>");
    ComXmlDocument document;
    ComXmlElement root;
    ComXmlElement rules2;
    // The answer is left unchecked on purpose: refusing the file and loading it without the
    // entity's text are both fine. Only the text showing up would be wrong.
    loadCatalogXmlDocument(document, root, rules2, path("entity.xml"));
    EXPECT_EQ(document.xml().find(L"TOP-SECRET-CONTENT"), std::wstring::npos);
    EXPECT_EQ(readCatalogFileDesc(path("entity.xml")).find(L"TOP-SECRET"), std::wstring::npos);
  }
}

TEST_F(PnCatalogXmlDocuments, SavingOverAReadOnlyFileAnswersFalseAndChangesNothing) {
  folder.writeText("catalog.xml", catalogXml("read-only"));
  ComXmlDocument document;
  ComXmlElement root;
  ComXmlElement rules;
  ASSERT_TRUE(loadCatalogXmlDocument(document, root, rules, path("catalog.xml")));
  // Makes the document in memory differ from the file, so a save that did go through would show in
  // the comparisons below.
  ASSERT_TRUE(setXmlAttribute(root, L"name", L"Changed"));
  const std::string before = folder.readText("catalog.xml");
  ASSERT_EQ(::chmod(folder.native("catalog.xml").c_str(), 0444), 0);

  EXPECT_FALSE(saveCatalogXmlDocument(document, path("catalog.xml")));
  EXPECT_EQ(folder.readText("catalog.xml"), before);
  // The mode is checked as well as the text: a refused save must not leave the file writable.
  EXPECT_EQ(folder.mode("catalog.xml"), 0444u);

  // The save is refused too when the file turns read-only while the new text is written.
  ASSERT_EQ(::chmod(folder.native("catalog.xml").c_str(), 0644), 0);
  {
    // The file is writable when the save starts and turns read-only only at the rename stage, so a
    // single check at the start would miss it. The hook answers false at every stage; its only act
    // is the chmod.
    HookScope hook([&](WinWriteStage stage, std::wstring_view) {
      if (stage == WinWriteStage::eRename) ::chmod(folder.native("catalog.xml").c_str(), 0444);
      return false;
    });
    EXPECT_FALSE(saveCatalogXmlDocument(document, path("catalog.xml")));
  }
  EXPECT_EQ(folder.readText("catalog.xml"), before);
  EXPECT_EQ(folder.mode("catalog.xml"), 0444u);

  // Made writable on purpose (as the writers do), the save goes through.
  ASSERT_TRUE(winSetFileNormal(path("catalog.xml")));
  EXPECT_TRUE(saveCatalogXmlDocument(document, path("catalog.xml")));
  EXPECT_NE(folder.readText("catalog.xml").find("Changed"), std::string::npos);
}

// The document is built in memory, since these helpers need no file. On a miss or a null node
// getXmlAttributeText answers false, and a missing attribute leaves the caller's text as it was.
TEST_F(PnCatalogXmlDocuments, AttributeAndChildHelpersReportWhatTheyCouldDo) {
  ComXmlDocument document;
  ASSERT_TRUE(document.loadXml(L"<pXML id=\"a\"><Chapter/></pXML>"));
  ComXmlElement root = document.documentElement();

  EvRmCString text = L"untouched";
  EXPECT_FALSE(getXmlAttributeText(root, L"missing", text));
  EXPECT_EQ(text, L"untouched");
  EXPECT_FALSE(getXmlAttributeText(ComXmlNode(), L"id", text));
  EXPECT_TRUE(getXmlAttributeText(root, L"id", text));
  EXPECT_EQ(text, L"a");

  ComXmlNode child;
  // The last argument is the DOM node type: 1 is an element, 3 a text, 8 a comment. Elements and
  // texts can be appended here, comments are refused.
  EXPECT_TRUE(appendXmlChildNode(document, root, child, L"Part", 1));
  EXPECT_EQ(child.nodeName(), L"Part");
  // Items count from 0: Chapter is item 0, so the appended Part is item 1.
  EXPECT_EQ(root.childElements().item(1), child);
  ComXmlNode textNode;
  // For a text node the name argument becomes the text itself.
  EXPECT_TRUE(appendXmlChildNode(document, child, textNode, L"Pipes", 3));
  EXPECT_EQ(child.text(), L"Pipes");
  // A space is not allowed in an XML name. The failed call also sets child to null, so the Part it
  // held before can't be mistaken for a new node.
  EXPECT_FALSE(appendXmlChildNode(document, root, child, L"bad name", 1));
  EXPECT_TRUE(child.isNull());
  EXPECT_FALSE(appendXmlChildNode(document, root, child, L"Comment", 8));
  EXPECT_FALSE(appendXmlChildNode(document, ComXmlNode(), child, L"Part", 1));
  // A second document element is refused, not thrown.
  EXPECT_FALSE(appendXmlChildNode(document, document, child, L"Second", 1));

  // Attributes on a text node change nothing.
  EXPECT_TRUE(setXmlAttribute(textNode, L"name", L"x"));
  // The call above still answers true, so for a text node that answer doesn't mean an attribute
  // was stored.
  EXPECT_FALSE(textNode.getAttribute(L"name").has_value());
}

// The word is compared without regard to case. Another word or no element at all gives 1.
TEST_F(PnCatalogXmlDocuments, RelativePathPreferenceIsZeroOnlyForTable) {
  struct Case {
    const char* element;
    int preference;
  };
  const Case cases[] = {{"<RelativePathPreference>Table</RelativePathPreference>", 0},
                        {"<RelativePathPreference>tAbLe</RelativePathPreference>", 0},
                        {"<RelativePathPreference>Catalog</RelativePathPreference>", 1},
                        {"", 1}};
  for (const Case& c : cases) {
    folder.writeText("pref.xml", std::string("<pXML id=\"p\"><PnCIRules/>") + c.element + "</pXML>");
    EXPECT_EQ(PnCatalogXmlReader().readRelativePathPreference(path("pref.xml")), c.preference) << c.element;
  }
}

// The id of a file is found by its path, that of a domain by its number. The last error is read
// right after each domain call: none for domain 2, a bad argument for domain 5, which also returns
// an empty id.
TEST_F(PnCatalogXmlDocuments, CatalogIdsOfAFileAndOfADomain) {
  useScratchContent();
  PnPartCatalog* catalog = testCatalog();
  EvRmCString id;
  EXPECT_EQ(catalog->getCatalogFileId(id, path("pipes.xml")), kPipeId);
  EXPECT_EQ(catalog->getDomainCatalogId(id, 2), kStructureId);
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_TRUE(catalog->getDomainCatalogId(id, 5).empty());
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
}

// One reader serves all the reads, so an id remembered from an earlier read would show up as a
// wrong answer. "first" and "other" both have five letters, which keeps the file size equal; the
// last text is no XML and must give an empty id, not the previous one.
TEST_F(PnCatalogXmlDocuments, ACatalogFileRewrittenSinceItsIdWasReadGivesItsNewId) {
  const PnCatalogXmlReader reader;
  EvRmCString id;
  folder.writeText("changing.xml", "<pXML id=\"first\"><PnCIRules/></pXML>");
  EXPECT_EQ(reader.readCatalogId(id, path("changing.xml")), L"first");
  EXPECT_EQ(reader.readCatalogId(id, path("changing.xml")), L"first") << "read again unchanged";
  // Another id of the same length, written at once: the file's size and time may not tell.
  folder.writeText("changing.xml", "<pXML id=\"other\"><PnCIRules/></pXML>");
  EXPECT_EQ(reader.readCatalogId(id, path("changing.xml")), L"other");
  folder.writeText("changing.xml", "<pXML id=\"a-longer-id\"><PnCIRules/></pXML>");
  EXPECT_EQ(reader.readCatalogId(id, path("changing.xml")), L"a-longer-id");
  folder.writeText("changing.xml", "not a catalog");
  EXPECT_TRUE(reader.readCatalogId(id, path("changing.xml")).empty());
}
