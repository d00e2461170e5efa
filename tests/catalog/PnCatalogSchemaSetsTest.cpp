// The enumeration sets of catalog files: adders, readers, a family table's values, default units.
#include <gtest/gtest.h>

#include <functional>

#include "PnCatalogWriteFixture.h"
#include "catalog/PnCatalogMessages.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"
#include "frame/PnResourceModule.h"
#include "pnv/PnvIdNameList.h"

using namespace catalogtest;

namespace {


// Checks the value sets inside a catalog's rules: adding single values, reading a set back, the
// default units, and merging a whole part table. The adders take a file or a domain, change the
// set and save the file, so their effect is read back from disk with this helper. The table merge
// changes a document in memory and is checked there. Failures are judged by three things: the
// unchanged file, the last error and the printed message.
std::vector<std::wstring> setTexts(const std::wstring& file, const wchar_t* pattern) {
  ComXmlDocument document;
  document.load(file);
  std::vector<std::wstring> out;
  for (const ComXmlNode& node : document.selectNodes(pattern)) out.push_back(node.text());
  return out;
}

// Reads the name field, where the set readers put the value; they leave displayName empty.
std::vector<std::wstring> entryNames(const PnvIdNameList& list) {
  std::vector<std::wstring> out;
  for (const PnvIdNameEntry& entry : list) out.push_back(entry.name);
  return out;
}

class PnCatalogSchemaSets : public PipeCatalogFixture {};

}  // namespace

TEST_F(PnCatalogSchemaSets, AValueIsAddedOnceCaseCountingAndAnyCallSavesTheFile) {
  PnPartCatalog& c = *catalog;
  // The adders have one form for a file and one for a domain. The lambda's parameter types choose
  // the file form here, which lets one loop run all five sets.
  struct Case {
    std::function<bool(const EvRmCString&, const EvRmCString&)> add;
    const wchar_t* pattern;
  };
  const Case cases[] = {
      {[&](const EvRmCString& f, const EvRmCString& v) { return c.addToMaterialSet(f, v); }, L"//MaterialSet/MaterialString"},
      {[&](const EvRmCString& f, const EvRmCString& v) { return c.addToGaugeSet(f, v); }, L"//GaugeSet/GaugeString"},
      {[&](const EvRmCString& f, const EvRmCString& v) { return c.addToUnitsSet(f, v); }, L"//UnitsSet/UnitsString"},
      {[&](const EvRmCString& f, const EvRmCString& v) { return c.addToParameterSet(f, v); }, L"//ParameterSet/ParameterString"},
      {[&](const EvRmCString& f, const EvRmCString& v) { return c.addToSubTypeSet(f, v); }, L"//SubTypeSet/SubTypeString"},
  };
  for (const Case& one : cases) {
    const std::size_t before = setTexts(pipes(), one.pattern).size();
    EXPECT_TRUE(one.add(pipes(), L"Ductile Iron")) << winToUtf8(one.pattern);
    EXPECT_TRUE(one.add(pipes(), L"Ductile Iron"));
    EXPECT_TRUE(one.add(pipes(), L"ductile iron"));
    // Three calls add two values: the exact repeat is dropped, but the lower-case spelling counts
    // as a value of its own.
    EXPECT_EQ(setTexts(pipes(), one.pattern).size(), before + 2) << winToUtf8(one.pattern);
  }
  // New values go to the end of the set, behind the PVC already there.
  EXPECT_EQ(setTexts(pipes(), L"//MaterialString"), (std::vector<std::wstring>{L"PVC", L"Ductile Iron", L"ductile iron"}));

  // A present value and an empty one still rewrite the file (here: its read-only mode is cleared).
  for (const wchar_t* value : {L"PVC", L""}) {
    ASSERT_TRUE(winSetReadOnly(pipes()));
    EXPECT_TRUE(catalog->addToMaterialSet(pipes(), value));
    EXPECT_FALSE(winIsReadOnly(pipes()));
  }
  // Neither the present value nor the empty one added an element, although both calls saved the
  // file.
  EXPECT_EQ(setTexts(pipes(), L"//MaterialString").size(), 3u);
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
}

TEST_F(PnCatalogSchemaSets, AMissingSetIsNeitherMadeNorWrittenAndTheFailureReported) {
  std::string rules = pipeRules();
  // The 16 characters are four spaces, 11 for the element and the line break. If the rules no
  // longer hold this text, find() misses and replace() throws, so the set cannot stay in by
  // accident.
  rules.replace(rules.find("    <GaugeSet/>\n"), 16, "");
  catalog = catalogWith(schemaCatalog(kTestCatalogId, rules));
  const std::string before = text("pipes.xml");
  // Creating the catalog may have printed something; only the adder's own message is compared
  // below.
  printed.clear();
  EXPECT_FALSE(catalog->addToGaugeSet(pipes(), L"16"));
  // The adder does not create the missing set, and it leaves the file alone when it has nowhere to
  // put the value.
  EXPECT_EQ(text("pipes.xml"), before);
  EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n" + pipes());
  EXPECT_TRUE(setTexts(pipes(), L"//GaugeSet").empty());
  // A save failing at the rename leaves the file as it was, reported the same way.
  winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return stage == WinWriteStage::eRename; });
  printed.clear();
  EXPECT_FALSE(catalog->addToMaterialSet(pipes(), L"Steel"));
  // Removed at once so that later saves work again. The checks before it do not leave the test on
  // failure, so this line is reached.
  winSetWriteFailureHook({});
  // The text taken at the start still serves for comparison, because the first failed call did not
  // write either.
  EXPECT_EQ(text("pipes.xml"), before);
  EXPECT_EQ(allPrinted(), loadModuleString(kCatalogWriteFailedTextId) + L"\n\n\n" + pipes());
}

TEST_F(PnCatalogSchemaSets, DomainFormsWithoutACatalogFileSet20AndOnlyThreeReport) {
  PnPartCatalog& c = *catalog;
  struct Case {
    std::function<bool(std::int32_t, const EvRmCString&)> add;
    bool reports;
  };
  // These lambdas choose the domain form. All five fail with the same code, but the material and
  // gauge adders do so without a message.
  const Case cases[] = {{[&](std::int32_t d, const EvRmCString& v) { return c.addToMaterialSet(d, v); }, false},
                        {[&](std::int32_t d, const EvRmCString& v) { return c.addToGaugeSet(d, v); }, false},
                        {[&](std::int32_t d, const EvRmCString& v) { return c.addToUnitsSet(d, v); }, true},
                        {[&](std::int32_t d, const EvRmCString& v) { return c.addToParameterSet(d, v); }, true},
                        {[&](std::int32_t d, const EvRmCString& v) { return c.addToSubTypeSet(d, v); }, true}};
  for (const Case& one : cases) {
    printed.clear();
    // Domain 7 has no catalog file, so there is nothing to open.
    EXPECT_FALSE(one.add(7, L"x"));
    EXPECT_EQ(getCatalogLastError(), eCatErrCatalogMissing);
    // Compares presence with the expected flag, so a message from a quiet adder fails the test
    // just as a missing one from the others does.
    EXPECT_EQ(allPrinted().find(loadModuleString(kCatalogWriteFailedTextId)) != std::wstring::npos, one.reports);
  }
  EXPECT_TRUE(catalog->addToMaterialSet(PnDomain::ePipe, L"Clay"));
  // A successful call resets the code that the failures above left behind.
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_EQ(setTexts(pipes(), L"//MaterialString").back(), L"Clay");
}

TEST_F(PnCatalogSchemaSets, SetReadersTakeTheDocumentsOneSetWhereverItIs) {
  ComXmlDocument document;
  // The MaterialSet stands outside PnCIRules on purpose, and its Other child must be skipped.
  // TypeSet occurs twice and SubTypeSet not at all, which gives the two ways in which a set is not
  // unique.
  document.loadXml(L"<pXML><Elsewhere><MaterialSet><MaterialString>Steel</MaterialString><Other>x</Other>"
                   L"<MaterialString>Béton Ø300</MaterialString></MaterialSet></Elsewhere><PnCIRules/>"
                   L"<TypeSet><TypeEnum>A</TypeEnum></TypeSet><TypeSet/></pXML>");
  const ComXmlNode rules = document.selectSingleNode(L"//PnCIRules");
  PnvIdNameList list;
  ASSERT_TRUE(PnCatalogXmlReader::readMaterialSet(rules, list));
  EXPECT_EQ(entryNames(list), (std::vector<std::wstring>{L"Steel", L"Béton Ø300"}));
  EXPECT_TRUE(list.getAt(0).displayName.isEmpty());
  EXPECT_FALSE(PnCatalogXmlReader::readTypeSet(rules, list));         // two
  EXPECT_FALSE(PnCatalogXmlReader::readSubTypeSet(rules, list));      // none
  EXPECT_FALSE(PnCatalogXmlReader::readMaterialSet(ComXmlNode(), list));
  // The refused reads added nothing and cleared nothing: the two materials from the first read
  // remain.
  EXPECT_EQ(list.count(), 2);

  // The catalog's loaders take the file; a file that is no catalog leaves the list alone.
  PnvIdNameList materials;
  ASSERT_TRUE(catalog->readMaterialNames(pipes(), materials));
  EXPECT_EQ(entryNames(materials), (std::vector<std::wstring>{L"PVC"}));
  // This file has a proper MaterialSet, but its root is Table, so the loader refuses it before the
  // set counts.
  folder.writeText("other.xml", "<Table><PnCIRules><MaterialSet><MaterialString>x</MaterialString></MaterialSet>"
                                "</PnCIRules></Table>");
  EXPECT_FALSE(catalog->readMaterialNames(folder.wide("other.xml"), materials));
  EXPECT_EQ(materials.count(), 1);
}

TEST_F(PnCatalogSchemaSets, DefaultLinearUnitsAreInchesForEveryMissingPiece) {
  struct Case {
    const char* extra;
    std::uint32_t code;
  };
  // A missing element and an empty one both give the code for inches, 31. A unit name that is not
  // known gives 0 and not the default, so a caller can tell the two apart.
  const Case cases[] = {{"", 31},
                        {"<DefaultLinearUnits></DefaultLinearUnits>", 31},
                        {"<DefaultLinearUnits>feet</DefaultLinearUnits>", 30},
                        {"<DefaultLinearUnits>millimeter</DefaultLinearUnits>", 25},
                        {"<DefaultLinearUnits>furlong</DefaultLinearUnits>", 0}};
  for (const Case& c : cases) {
    // The file is rewritten in each round under the same catalog object, so the units must be read
    // from the file at each call and not remembered.
    folder.writeText("pipes.xml", schemaCatalog(kTestCatalogId, pipeRules(), c.extra));
    EXPECT_EQ(catalog->getDefaultLinearUnits(PnDomain::ePipe), c.code) << c.extra;
  }
  // Under a SitePart root the element is not looked for; a file that does not load neither.
  folder.writeText("site.xml", schemaCatalog(kTestCatalogId, pipeRules(), "<DefaultLinearUnits>feet</DefaultLinearUnits>", "SitePart"));
  // The file says feet, which would be 30; the result 31 shows that the element was not used.
  EXPECT_EQ(catalog->getXmlReader().readDefaultLinearUnits(folder.wide("site.xml")), 31u);
  EXPECT_EQ(catalog->getXmlReader().readDefaultLinearUnits(folder.wide("none.xml")), 31u);
}

TEST_F(PnCatalogSchemaSets, ATableBringsCodesUnitsSubtypesAndItsMaterials) {
  ComXmlDocument document;
  ASSERT_TRUE(document.load(pipes()));
  const ComXmlNode rules = document.selectSingleNode(L"//PnCIRules");
  std::unique_ptr<PnDataRawTable> table(requiredTable());
  addDoubleRows(*table, PnContextId::ePipeInnerDiameter, L"PID", {300, 450});
  // The rules already hold this unit as a UnitsEnum, so it must not appear again among the
  // UnitsString values checked below.
  table->getRowAt(0)->getFieldAt(1)->getHeader()->setUnits(L"in");  // listed as a UnitsEnum
  PnDataField* wall = doubleField(PnContextId::eWallThickness, L"WTh", 25);
  // A unit the rules do not have yet, which the merge must append.
  wall->getHeader()->setUnits(L"cm");
  table->appendConstantColumn(wall);
  table->appendConstantColumn(textField(PnContextId::eCatalogSubType, L"PSTyp", L"Béton Ø300"));
  auto* materials = new PnDataList;
  PnDataField* first = textField(PnContextId::eMaterialType, L"Mat", L"PVC", PnDataSource::eFixedList);
  materials->appendElement(first);
  for (const wchar_t* value : {L"Clay", L"Steel"}) {
    // The further elements share the first one's header, so the list stays one column and brings
    // the code Mat once, however many values it has.
    auto* element = new PnDataField(first->getHeader());
    element->setStringValue(value);
    materials->appendElement(element);
  }
  // The list and its fields were made with new and are handed to the table here; the test does not
  // delete them itself.
  table->appendConstListColumn(materials);

  ASSERT_TRUE(catalog->getXmlReader().addTableToCatalogSchema(document, rules, *table));
  // Searches the document in memory, since the merge has not saved it; setTexts() would load the
  // old file. The capture by reference lets later calls see the second merge as well.
  auto texts = [&](const wchar_t* pattern) {
    std::vector<std::wstring> out;
    for (const ComXmlNode& node : document.selectNodes(pattern)) out.push_back(node.text());
    return out;
  };
  // The current size record's order: the row, the lists, the constants.
  EXPECT_EQ(texts(L"//ParameterString"), (std::vector<std::wstring>{L"PID", L"BTRowID", L"Mat", L"PDom", L"PTyp",
                                                                  L"PrtNm", L"PrtD", L"PrtID", L"DVer", L"WTh", L"PSTyp"}));
  EXPECT_EQ(texts(L"//UnitsString"), (std::vector<std::wstring>{L"mm", L"cm"}));
  EXPECT_EQ(texts(L"//SubTypeSet/SubTypeString"), (std::vector<std::wstring>{L"Concrete", L"Béton Ø300"}));
  // PVC is in both the rules and the table and still appears once; Clay and Steel follow in list
  // order.
  EXPECT_EQ(texts(L"//MaterialString"), (std::vector<std::wstring>{L"PVC", L"Clay", L"Steel"}));

  // A subtype that is no text brings its code only.
  std::unique_ptr<PnDataRawTable> numeric(requiredTable());
  // The column's code is still a parameter, but a number is no subtype name. The set therefore
  // stays at two entries.
  numeric->appendConstantColumn(doubleField(PnContextId::eCatalogSubType, L"NumSub", 4));
  ASSERT_TRUE(catalog->getXmlReader().addTableToCatalogSchema(document, rules, *numeric));
  EXPECT_EQ(texts(L"//SubTypeSet/SubTypeString").size(), 2u);
  // The other codes of this table came in with the first one, so NumSub is the only new code and
  // stands last.
  EXPECT_EQ(texts(L"//ParameterString").back(), L"NumSub");
}
