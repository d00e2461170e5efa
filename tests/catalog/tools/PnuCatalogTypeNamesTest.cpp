// Consistency-rule sets of a catalog file: the part type names of a domain and the set loaders.
#include <gtest/gtest.h>

#include <functional>

#include "catalog/PnCatalogWriteFixture.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "pnv/PnvIdNameList.h"

using namespace catalogtest;

namespace {

// Checks the name lists that PnPartCatalog reads from the consistency rules of a catalog file. The
// helpers build the rules as XML text, the tests write them to the scratch folder, and each loader
// gets the path of the file to read and a list to fill. The catalog itself is opened with other
// rules, so the names compared come from the file passed in.
constexpr char kId[] = "11111111-AAAA-4BBB-8CCC-000000000001";

// The given types go only into the domain's branch of the hierarchy. The flat sets, TypeSet among
// them, stay the same whatever is passed.
std::string rulesWithTypes(const std::string& types) {
  return "  <PnCIRules><DomainSet><DomainEnum>Structure_Domain</DomainEnum></DomainSet><DomainHierarchy><Domain>"
         "<DomainEnum>Structure_Domain</DomainEnum>" + types + "</Domain></DomainHierarchy>"
         "<MaterialSet><MaterialString>Concrete</MaterialString></MaterialSet>"
         "<ConnectionTypeSet><ConnectionTypeEnum>Bell</ConnectionTypeEnum></ConnectionTypeSet>"
         "<SubTypeSet><SubTypeString>Box</SubTypeString></SubTypeSet><TypeSet><TypeEnum>Struct_Junction</TypeEnum></TypeSet>"
         "</PnCIRules>\n";
}

std::string type(const std::string& name) { return "<Type><TypeEnum>" + name + "</TypeEnum></Type>"; }

std::vector<std::wstring> entryNames(const PnvIdNameList& list) {
  std::vector<std::wstring> out;
  for (const PnvIdNameEntry& entry : list) out.push_back(entry.name);
  return out;
}

class PnuCatalogTypeNames : public CatalogWriteFixture {};

}  // namespace

TEST_F(PnuCatalogTypeNames, BuiltInPipeTypesAreLeftOutUnlessAskedForAndCaseCounts) {
  struct Case {
    std::string types;
    bool builtIns;
    std::vector<std::wstring> names;
  };
  // With the flag off, "Pipe", "Conduit" and "Flex_Duct" are dropped while "pipe" stays, since the
  // comparison is exact. A name listed twice comes back twice. The bytes C3 98 and C3 A9 are the
  // UTF-8 forms of Ø and é.
  const Case cases[] = {
      {type("Pipe") + type("Struct_Junction"), false, {L"Struct_Junction"}},
      {type("Pipe") + type("Struct_Junction"), true, {L"Pipe", L"Struct_Junction"}},
      {type("pipe") + type("Conduit") + type("Flex_Duct"), false, {L"pipe"}},
      {type("Struct_Null") + type("Struct_Null"), false, {L"Struct_Null", L"Struct_Null"}},
      // Texts come back as they are written, whatever their characters.
      {type("Regard \xC3\x98 B\xC3\xA9ton"), false, {L"Regard Ø Béton"}},
  };
  PnPartCatalog* catalog = catalogWith(schemaCatalog(kId, pipeRules()));
  for (const Case& c : cases) {
    // The same file name is rewritten in each round, so a result remembered by path would fail
    // from the second case on.
    folder.writeText("s.xml", schemaCatalog(kId, rulesWithTypes(c.types)));
    PnvIdNameList list;
    ASSERT_TRUE(catalog->readCatalogTypeNames(folder.wide("s.xml"), PnDomain::eStructure, list, c.builtIns)) << c.types;
    EXPECT_EQ(entryNames(list), c.names) << c.types;
    for (const PnvIdNameEntry& entry : list) EXPECT_TRUE(entry.displayName.isEmpty());
  }
  // A domain the hierarchy does not list, or one without types, has no names.
  PnvIdNameList list;
  // Built-in types are asked for here, so the failure cannot come from the filter: the hierarchy
  // has only a Structure_Domain entry.
  EXPECT_FALSE(catalog->readCatalogTypeNames(folder.wide("s.xml"), PnDomain::ePipe, list, true));
  folder.writeText("s.xml", schemaCatalog(kId, rulesWithTypes("")));
  EXPECT_FALSE(catalog->readCatalogTypeNames(folder.wide("s.xml"), PnDomain::eStructure, list, true));
}

TEST_F(PnuCatalogTypeNames, EveryLoaderNeedsACatalogRootAndLeavesTheListAloneWithoutOne) {
  PnPartCatalog* catalog = catalogWith(schemaCatalog(kId, pipeRules()));
  PnDataQuery query;
  query.setDomain(PnDomain::eStructure);
  query.setPartType(PnPartTypeId::eStructJunction);
  PnPartCatalog& c = *catalog;
  // The lambdas give loaders with different parameters one signature. Their order must match the
  // expected lists below, because both are indexed by i.
  const std::vector<std::function<bool(const EvRmCString&, PnvIdNameList&)>> loaders = {
      [&](const EvRmCString& f, PnvIdNameList& l) { return c.readMaterialNames(f, l); },
      [&](const EvRmCString& f, PnvIdNameList& l) { return c.readConnectionTypeNames(f, l); },
      [&](const EvRmCString& f, PnvIdNameList& l) { return c.readSubTypeNames(f, l); },
      [&](const EvRmCString& f, PnvIdNameList& l) { return c.readTypeNames(f, l); },
      [&](const EvRmCString& f, PnvIdNameList& l) { return c.readTypeSubTypeNames(f, query, l); },
      [&](const EvRmCString& f, PnvIdNameList& l) { return c.readCatalogTypeNames(f, PnDomain::eStructure, l, true); },
  };
  // The fifth loader finds no names in these rules but still returns true: an empty list is a
  // success for it, unlike for the domain's type names.
  const std::vector<std::wstring> expected[] = {{L"Concrete"}, {L"Bell"}, {L"Box"}, {L"Struct_Junction"}, {},
                                                {L"Struct_Junction"}};
  folder.writeText("good.xml", schemaCatalog(kId, rulesWithTypes(type("Struct_Junction"))));
  // Holds the same rules as good.xml, so only the different root can make a loader refuse it.
  folder.writeText("other.xml", schemaCatalog(kId, rulesWithTypes(type("Struct_Junction")), "", "Catalog"));
  for (std::size_t i = 0; i < loaders.size(); ++i) {
    PnvIdNameList list;
    ASSERT_TRUE(loaders[i](folder.wide("good.xml"), list)) << i;
    EXPECT_EQ(entryNames(list), expected[i]) << i;
    // The marker shows whether a refused file clears the list or adds to it.
    list.append(0, L"", L"kept");
    EXPECT_FALSE(loaders[i](folder.wide("other.xml"), list)) << i;
    EXPECT_EQ(entryNames(list).back(), L"kept") << i;
    // The names read before the marker must survive too: one name plus the marker gives 2, and the
    // fifth loader's empty list gives 1.
    EXPECT_EQ(list.count(), static_cast<int>(expected[i].size()) + 1) << i;
  }
}
