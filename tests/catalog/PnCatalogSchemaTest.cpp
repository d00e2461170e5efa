// The domain hierarchy of catalog files: tests, readers, the writer and emptying the schema.
#include <gtest/gtest.h>

#include "PnCatalogWriteFixture.h"
#include "catalog/PnCatalogMessages.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "pnv/PnvIdNameList.h"

using namespace catalogtest;

namespace {

// Checks the domain hierarchy of a catalog at two levels. PnuCatalogCIRules and the static
// PnCatalogXmlReader functions run on a rules element held in memory, while PnPartCatalog and the
// reader's path forms run on files in the fixture's scratch folder. The tests that add entries go
// through the file form, then load the file again or compare its text, so they judge what reached
// the disk. The last error and the printed messages outlive a single call, so a test reads or
// clears them right beside the call they belong to.
constexpr char kId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// A loaded document and its rules element.
struct Rules {
  // The XPath takes the first PnCIRules at any depth, so a test can pass a full catalog or a bare
  // pXML wrapper.
  explicit Rules(const std::string& xml) {
    document.loadXml(winFromUtf8(xml));
    rules = ComXmlElement(document.selectSingleNode(L"//PnCIRules"));
  }
  // Declared before rules, so it is built first and destroyed after the element that lies in its
  // tree.
  ComXmlDocument document;
  ComXmlElement rules;
};

std::vector<std::wstring> entryNames(const PnvIdNameList& list) {
  std::vector<std::wstring> out;
  for (const PnvIdNameEntry& entry : list) out.push_back(entry.name);
  return out;
}

// Counts the temporary-file renames of safe writes to files ending with `suffix`.
struct SaveCounter {
  // The hook answers false, which lets the write go on, so counting does not disturb the save. It
  // captures this, so the counter must stay at its address until its destructor runs.
  explicit SaveCounter(std::wstring suffix) {
    winSetWriteFailureHook([this, suffix](WinWriteStage stage, std::wstring_view path) {
      if (stage == WinWriteStage::eRename && path.ends_with(suffix)) ++saves;
      return false;
    });
  }
  // Puts in an empty hook, not the one that was there before, so two counters cannot be nested.
  // Without this the next write would call into a destroyed object.
  ~SaveCounter() { winSetWriteFailureHook({}); }
  int saves = 0;
};

class PnCatalogSchema : public CatalogWriteFixture {};

}  // namespace

TEST_F(PnCatalogSchema, PartTypeZeroIsListedForAnyDomainAndTheFileFormsNeedAFileThatLoads) {
  const PnuCatalogCIRules ciRules;
  const Rules rules(schemaCatalog(kId, pipeRules()));
  // Part type 0 needs no entry in the hierarchy: even domain 99, or a null node as on the next
  // line, gives true.
  for (int domain : {0, 1, 2, 99}) EXPECT_TRUE(ciRules.hasDomainType(rules.rules, domain, 0));
  EXPECT_TRUE(ciRules.hasDomainType(ComXmlNode(), PnDomain::eStructure, 0));
  // Domain and type must match together: Pipe is found under the pipe domain, but the same type
  // under the structure domain is not.
  EXPECT_TRUE(ciRules.hasDomainType(rules.rules, PnDomain::ePipe, PnPartTypeId::ePipe));
  EXPECT_FALSE(ciRules.hasDomainType(rules.rules, PnDomain::eStructure, PnPartTypeId::ePipe));
  EXPECT_FALSE(ciRules.hasDomainType(rules.rules, PnDomain::ePipe, PnPartTypeId::eStructJunction));

  PnPartCatalog* catalog = catalogWith(schemaCatalog(kId, pipeRules()));
  EXPECT_TRUE(catalog->verifyDomainType(PnDomain::ePipe, 0));
  EXPECT_TRUE(catalog->verifyDomainType(PnDomain::ePipe, PnPartTypeId::ePipe));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // The structure catalog of the fixture has rules but no hierarchy; part type 0 needs only the file.
  EXPECT_TRUE(catalog->verifyDomainType(PnDomain::eStructure, 0));
  // Domains 0 and 5 have no catalog file here. The file forms need one first, so even part type 0
  // fails, and the last error tells this apart from a type that is not listed.
  for (int domain : {0, 5}) {
    EXPECT_FALSE(catalog->verifyDomainType(domain, 0));
    EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
    EXPECT_FALSE(catalog->verifyDomainTypeSubType(domain, PnPartTypeId::ePipe, L"Concrete"));
    EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
  }
  // The root element is never closed, so loading fails. A file that does not load gives false even
  // for part type 0, unlike the null node above.
  folder.writeText("broken.xml", "<pXML id=\"x\">");
  EXPECT_FALSE(catalog->getXmlReader().hasDomainType(folder.wide("broken.xml"), PnDomain::ePipe, 0));
}

TEST_F(PnCatalogSchema, ASubtypeCountsOnlyUnderItsOwnType) {
  const PnuCatalogCIRules ciRules;
  // Steel stands only under Conduit, and Clay only in the SubTypeSet outside the hierarchy, so a
  // search over the whole rules element would wrongly accept both for Pipe.
  const std::string hierarchy =
      "<DomainHierarchy><Domain><DomainEnum>Pipe_Domain</DomainEnum>"
      "<Type><TypeEnum>Pipe</TypeEnum><SubType><SubTypeString>Concrete</SubTypeString></SubType></Type>"
      "<Type><TypeEnum>Conduit</TypeEnum><SubType><SubTypeString>Steel</SubTypeString></SubType></Type>"
      "</Domain></DomainHierarchy><SubTypeSet><SubTypeString>Clay</SubTypeString></SubTypeSet>";
  const Rules rules("<pXML><PnCIRules>" + hierarchy + "</PnCIRules></pXML>");
  struct Case {
    int type;
    const wchar_t* subtype;
    bool listed;
  };
  // Type 13 is the one written as Conduit. Steel is refused for Pipe and found for 13, which shows
  // that the type narrows the search.
  const Case cases[] = {
      {PnPartTypeId::ePipe, L"Concrete", true},
      {PnPartTypeId::ePipe, L"Steel", false},     // another type's
      {PnPartTypeId::ePipe, L"Clay", false},      // only in the SubTypeSet
      {PnPartTypeId::ePipe, L"concrete", false},  // case counts
      {13, L"Steel", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ciRules.hasTypeSubType(rules.rules, PnDomain::ePipe, c.type, c.subtype), c.listed) << winToUtf8(c.subtype);
  // A quote in the text is part of the text, not of the query.
  EXPECT_FALSE(ciRules.hasTypeSubType(rules.rules, PnDomain::ePipe, PnPartTypeId::ePipe, L"x' or '1'='1"));
}

TEST_F(PnCatalogSchema, SubtypesOfAnUnlistedDomainAreNoneAndOfAnUnlistedTypeAFailure) {
  const PnuCatalogCIRules ciRules;
  const Rules rules(schemaCatalog(kId, pipeRules()));
  PnvIdNameList list;
  // The domain is not in the rules, which counts as success with an empty list. In the call for
  // type 13 the domain is listed but the type is not, and that is a failure, so callers must not
  // treat the two alike.
  EXPECT_TRUE(ciRules.readTypeSubTypes(rules.rules, PnDomain::eStructure, PnPartTypeId::eStructJunction, list));
  EXPECT_EQ(list.count(), 0);
  EXPECT_FALSE(ciRules.readTypeSubTypes(rules.rules, PnDomain::ePipe, 13, list));
  // Null rules behave like a domain that is not listed: true and no entries.
  EXPECT_TRUE(ciRules.readTypeSubTypes(ComXmlNode(), PnDomain::ePipe, PnPartTypeId::ePipe, list));
  EXPECT_EQ(list.count(), 0);

  // Texts come back as they are written, whatever their characters.
  const Rules accented("<pXML><PnCIRules><DomainHierarchy><Domain><DomainEnum>Pipe_Domain</DomainEnum><Type>"
                       "<TypeEnum>Pipe</TypeEnum><SubType><SubTypeString>B\xC3\xA9ton \xC3\x98" "300</SubTypeString>"
                       "<SubTypeString>Second</SubTypeString></SubType><ConnectionTypeEnum>x</ConnectionTypeEnum>"
                       "</Type></Domain></DomainHierarchy></PnCIRules></pXML>");
  // The literal above is split before 300 because a hex escape takes every hex digit that follows:
  // unsplit, \x98 would swallow the three digits too.
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  // This overload takes domain and part type from the query. Both SubTypeString elements of the
  // single SubType come back, in document order.
  ASSERT_TRUE(ciRules.readTypeSubTypes(accented.rules, query, list));
  EXPECT_EQ(entryNames(list), (std::vector<std::wstring>{L"Béton Ø300", L"Second"}));
  EXPECT_EQ(list.getAt(0).displayName, L"Béton Ø300");
}

TEST_F(PnCatalogSchema, TheFilesDomainNamesAVocabularyEntryOrMinus100) {
  const PnuCatalogCIRules ciRules;
  struct Case {
    const char* domainSet;
    bool found;
    int domain;
  };
  // The result and the domain must be read together. An unknown name such as Lake_Domain is found
  // but gives -100, an empty DomainEnum gives -100 with false, and a missing DomainSet gives false
  // without writing the output.
  const Case cases[] = {
      {"<DomainSet><DomainEnum>Structure_Domain</DomainEnum></DomainSet>", true, PnDomain::eStructure},
      {"<DomainSet><DomainEnum>Lake_Domain</DomainEnum></DomainSet>", true, -100},
      {"<DomainSet><DomainEnum></DomainEnum></DomainSet>", false, -100},
      {"", false, 7},  // no DomainSet: untouched
  };
  for (const Case& c : cases) {
    const Rules rules(std::string("<pXML><PnCIRules>") + c.domainSet + "</PnCIRules></pXML>");
    // Starts at 7, a value that only the case without a DomainSet expects back, so a write to the
    // output shows.
    int domain = 7;
    EXPECT_EQ(ciRules.readCatalogDomain(rules.rules, domain), c.found) << c.domainSet;
    EXPECT_EQ(domain, c.domain) << c.domainSet;
  }
}

TEST_F(PnCatalogSchema, AddingListsWhatIsMissingAndSavesEvenWhenNothingIs) {
  // A query holds connection types as numbers. These calls return the numbers for the slots, and
  // the writer turns them back into the names given here.
  const int bell = PnNetworkPartExtensibleDataMgr::addConnectionType(L"SchemaTestBell", L"Bell");
  const int spigot = PnNetworkPartExtensibleDataMgr::addConnectionType(L"SchemaTestSpigot", L"Spigot");
  PnPartCatalog* catalog = catalogWith(schemaCatalog(kId, pipeRules()));
  const std::string before = text("pipes.xml");

  // The pipe rules already list Pipe with Concrete, so this request has nothing to add.
  PnDataQuery listed;
  listed.setDomain(PnDomain::ePipe);
  listed.setPartType(PnPartTypeId::ePipe);
  listed.setPartSubtype(L"Concrete");
  {
    // The inner block ends the counter before the later additions, so exactly one rename belongs
    // to this call.
    SaveCounter counter(L"pipes.xml");
    EXPECT_TRUE(catalog->addToDomainHierarchy(PnDomain::ePipe, listed));
    EXPECT_EQ(counter.saves, 1);
  }
  ComXmlDocument saved;
  ASSERT_TRUE(saved.load(pipes()));
  // One of each means that the existing Domain, Type and SubType were reused, not written a second
  // time.
  EXPECT_EQ(saved.selectNodes(L"//Domain").length(), 1);
  EXPECT_EQ(saved.selectNodes(L"//Type").length(), 1);
  EXPECT_EQ(saved.selectNodes(L"//DomainHierarchy//SubType").length(), 1);
  EXPECT_EQ(saved.selectNodes(L"//ConnectionTypeEnum").length(), 0);

  // A new type with connection types in slots 1 and 3 (the same) and 2: one text in slot order.
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(13);
  // Slots 1 to 3 hold bell, spigot, bell. The repeat in slot 3 is left out, which gives
  // SchemaTestBell;SchemaTestSpigot.
  query.setConnectionType1(bell);
  query.setConnectionType2(spigot);
  query.setConnectionType3(bell);
  EXPECT_TRUE(catalog->addToDomainHierarchy(PnDomain::ePipe, query));
  ASSERT_TRUE(saved.load(pipes()));
  const ComXmlNode conduit = saved.selectSingleNode(L"//Domain/Type[TypeEnum='Conduit']");
  ASSERT_FALSE(conduit.isNull());
  EXPECT_EQ(conduit.selectNodes(L"./SubType").length(), 0);  // an empty subtype adds none
  EXPECT_EQ(conduit.selectSingleNode(L"./ConnectionTypeEnum").text(), L"SchemaTestBell;SchemaTestSpigot");
  // The other slot order is another text.
  PnDataQuery swapped;
  swapped.setDomain(PnDomain::ePipe);
  swapped.setPartType(13);
  swapped.setConnectionType1(spigot);
  swapped.setConnectionType2(bell);
  // Conduit is listed by now, but the joined text is compared as a whole.
  // SchemaTestSpigot;SchemaTestBell differs from the first text, so a second ConnectionTypeEnum is
  // added and the count becomes 2.
  EXPECT_TRUE(catalog->addToDomainHierarchy(PnDomain::ePipe, swapped));
  ASSERT_TRUE(saved.load(pipes()));
  EXPECT_EQ(saved.selectNodes(L"//Type[TypeEnum='Conduit']/ConnectionTypeEnum").length(), 2);
  EXPECT_NE(text("pipes.xml"), before);

  // A new domain gets its Domain, Type and SubType.
  PnDataQuery structure;
  structure.setDomain(PnDomain::eStructure);
  structure.setPartType(PnPartTypeId::eStructJunction);
  structure.setPartSubtype(L"Box");
  // The reader's form takes the path and reads the domain from the query alone, so a structure
  // entry can go into the pipe file.
  EXPECT_TRUE(catalog->getXmlReader().addToDomainHierarchy(pipes(), structure));
  EXPECT_TRUE(catalog->getXmlReader().hasTypeSubType(pipes(), PnDomain::eStructure, PnPartTypeId::eStructJunction, L"Box"));
}

TEST_F(PnCatalogSchema, WithoutAHierarchyNothingIsAddedAndTheFileStaysByteIdentical) {
  // These rules have a DomainSet but no DomainHierarchy. The writer fills an existing hierarchy
  // and does not create one.
  const std::string rules = "  <PnCIRules><DomainSet><DomainEnum>Pipe_Domain</DomainEnum></DomainSet></PnCIRules>\n";
  PnPartCatalog* catalog = catalogWith(schemaCatalog(kId, rules));
  const std::string before = text("pipes.xml");
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  query.setPartType(PnPartTypeId::ePipe);
  // Cleared here so that the comparison with allPrinted below sees only what this one call prints.
  printed.clear();
  EXPECT_FALSE(catalog->addToDomainHierarchy(PnDomain::ePipe, query));
  EXPECT_EQ(text("pipes.xml"), before);
  // Compares the whole output, so a second message or a changed separator fails too: the text,
  // three line breaks, then the path.
  EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n" + pipes());

  // The document form creates nothing either.
  Rules loaded(schemaCatalog(kId, rules));
  EXPECT_FALSE(PnCatalogXmlReader::addToDomainHierarchy(loaded.document, loaded.rules, query));
  EXPECT_TRUE(loaded.document.selectSingleNode(L"//DomainHierarchy").isNull());
  EXPECT_TRUE(loaded.document.selectSingleNode(L"//Domain").isNull());
}

TEST_F(PnCatalogSchema, AReadOnlyCatalogIsNotChangedByTheHierarchyWriter) {
  PnPartCatalog* catalog = catalogWith(schemaCatalog(kId, pipeRules()));
  const std::string before = text("pipes.xml");
  ASSERT_TRUE(winSetReadOnly(pipes()));
  PnDataQuery query;
  query.setDomain(PnDomain::ePipe);
  // Type 13 is not listed yet, so the request calls for a real change.
  query.setPartType(13);
  printed.clear();
  EXPECT_FALSE(catalog->addToDomainHierarchy(PnDomain::ePipe, query));
  // The attribute must still be set: the writer may not lift it to get its change through.
  EXPECT_TRUE(winIsReadOnly(pipes()));
  EXPECT_EQ(text("pipes.xml"), before);
  EXPECT_NE(allPrinted().find(loadModuleString(kCatalogWriteFailedTextId)), std::wstring::npos);
  // Takes the attribute off again, so that the test leaves no read-only file in the scratch
  // folder.
  winSetFileNormal(pipes());
}

TEST_F(PnCatalogSchema, ClearingStopsAtTheFirstMissingSetAndKeepsTheOthers) {
  // No ParameterSet: domains and subtype strings go, then the emptying stops.
  std::string rules = pipeRules();
  // The 16 is the length of the closing tag, 15 characters, plus its line break. Both search texts
  // must match pipeRules exactly, indentation included, because replace throws if the start is not
  // found.
  rules.replace(rules.find("    <ParameterSet>"), rules.find("</ParameterSet>\n") + 16 - rules.find("    <ParameterSet>"), "");
  Rules loaded(schemaCatalog(kId, rules));
  // False does not mean unchanged. Domains and subtype strings are emptied before the missing
  // ParameterSet is met and are not put back, while units and materials come after it and keep
  // their values.
  EXPECT_FALSE(PnCatalogXmlReader::clearCatalogSchema(loaded.rules));
  EXPECT_FALSE(loaded.document.selectSingleNode(L"//DomainHierarchy").isNull());
  EXPECT_EQ(loaded.document.selectNodes(L"//DomainHierarchy/Domain").length(), 0);
  EXPECT_EQ(loaded.document.selectNodes(L"//SubTypeSet/SubTypeString").length(), 0);
  EXPECT_EQ(loaded.document.selectNodes(L"//UnitsSet/UnitsString").length(), 1);
  EXPECT_EQ(loaded.document.selectNodes(L"//MaterialSet/MaterialString").length(), 1);

  // With every set: the values go, UnitsEnum, TypeSet and the set elements stay.
  Rules full(schemaCatalog(kId, pipeRules()));
  EXPECT_TRUE(PnCatalogXmlReader::clearCatalogSchema(full.rules));
  for (const wchar_t* gone : {L"//UnitsString", L"//MaterialString", L"//ParameterString", L"//SubTypeString", L"//Domain"})
    EXPECT_EQ(full.document.selectNodes(gone).length(), 0) << winToUtf8(gone);
  // One of each is left: only the values inside the sets are removed, and the DomainEnum that
  // names the file's own domain stays.
  for (const wchar_t* kept : {L"//UnitsEnum", L"//TypeSet/TypeEnum", L"//MaterialSet", L"//DomainSet/DomainEnum"})
    EXPECT_EQ(full.document.selectNodes(kept).length(), 1) << winToUtf8(kept);
  EXPECT_FALSE(PnCatalogXmlReader::clearCatalogSchema(ComXmlNode()));
}
