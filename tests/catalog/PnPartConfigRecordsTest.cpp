// The part configuration's domain sections: parameters, part types, shapes, the part-type and shape records, the getters.
#include <gtest/gtest.h>

#include <memory>

#include "PnPartConfigTestSupport.h"
#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataField.h"
#include "catalog/PnNetworkCatDef.h"
#include "com/ComXmlDocument.h"
#include "com/ComXmlElement.h"
#include "frame/PnResourceModule.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnEnumItemList.h"
#include "pnv/PnvIdNameList.h"
#include "win/WinText.h"

namespace {

using namespace catalogtest;

// Follows the domain sections of the part configuration from the file into the parameter,
// part-type and shape caches. readParameters fills either a domain's cached record or a part
// type's record given by the caller, the getters join the two and read the file on first need, and
// buildRecords stores a finished record per part type and shape. The declarations must be read
// first, as SetUp does, because a section can name a context that only they add to the vocabulary.
// The caches are shared, so tests compare against sizes taken beforehand.
std::wstring wide(const std::string& text) { return winFromUtf8(text); }

// Keeps the order of the list, so a comparison checks the order of the entries as well as their
// ids.
std::vector<int> idsOf(const PnvIdNameList& list) {
  std::vector<int> ids;
  for (const PnvIdNameEntry& entry : list) ids.push_back(entry.id);
  return ids;
}

// A configuration with a numbered context of its own: pipes require the part name and
// the numbered context and offer the description; part type "Pipe" requires the wall and
// offers the material; structures have a junction type.
class PartConfigRecords : public PartConfigFixture {
protected:
  void SetUp() override {
    PartConfigFixture::SetUp();
    numbered = freshContextName("Numbered");
    writePartConfiguration(configuration(
        sortGroup("G", declaration("TNum", numbered, {{"index", "1"}})),
        domainSection("Pipe_Domain", {"Catalog_PartName", numbered}, {"Catalog_PartDesc"},
                      partTypeSection("Pipe", "Pipe", {"WallThickness"}, {"Material_Type"})) +
            domainSection("Structure_Domain", {"Catalog_PartName"}, {},
                          partTypeSection("Struct_Junction", "Junction", {"StructHeight"}, {"StructFrame"}))));
    // This reads the declarations only. The domain sections stay unread until a test asks for
    // them, which lets a test replace the file first.
    PnCatalogXmlPartCfg reader;
    ASSERT_TRUE(reader.read());
    // Can only be looked up after the read, which is what gives the new name its id.
    numberedId = PnNetworkPartEnumMapMgr::getContextId(wide(numbered));
  }

  std::string numbered;
  int numberedId = 0;
};

TEST_F(PartConfigRecords, DomainParametersFillTheDomainsRecordAndANumberedContextGivesItsFirstInstance) {
  // Part type 0 together with a null record means the domain itself, and the result goes into its
  // cached record.
  ASSERT_TRUE(PnCatalogXmlPartCfg::readParameters(PnDomain::ePipe, 0, true, nullptr));
  const PnDataRecord* required = PnPartConfigCache::getParameterRecord(PnDomain::ePipe, true);
  EXPECT_EQ(contextIdsOf(*required), (std::vector<int>{PnContextId::eCatalogPartName, numberedId}));
  // A context declared with index 1 is numbered. The domain gets its first instance, and the
  // number joins the code: TNum becomes TNum1.
  EXPECT_EQ(required->getFieldAt(1)->getIndex(), 1);
  EXPECT_EQ(required->getFieldAt(1)->getHeader()->getCode(), L"TNum1");
  for (const PnDataField* field : required->fields()) EXPECT_EQ(field->getParameterKind(), PnDataField::eRequiredParameter);

  PnDataRecord own;
  // With a part type the result goes into the caller's record and holds that type's own parameters
  // only: the material, but not the description that the domain offers.
  ASSERT_TRUE(PnCatalogXmlPartCfg::readParameters(PnDomain::ePipe, PnPartTypeId::ePipe, false, &own));
  EXPECT_EQ(contextIdsOf(own), (std::vector<int>{PnContextId::eMaterialType}));
  EXPECT_EQ(own.getFieldAt(0)->getParameterKind(), PnDataField::eOptionalParameter);
}

TEST_F(PartConfigRecords, ReadParametersRefusesAnotherDomainAndAPartTypeWithoutItsRecord) {
  PnDataRecord record;
  // Two combinations are valid: part type 0 without a record, or a part type with one. Domain 3, a
  // record for the domain itself, and part type 5 without a record are each refused.
  EXPECT_FALSE(PnCatalogXmlPartCfg::readParameters(3, 0, true, nullptr));
  EXPECT_FALSE(PnCatalogXmlPartCfg::readParameters(PnDomain::ePipe, 0, true, &record));
  EXPECT_FALSE(PnCatalogXmlPartCfg::readParameters(PnDomain::ePipe, 5, true, nullptr));
  // A part type the file has no section for.
  EXPECT_FALSE(PnCatalogXmlPartCfg::readParameters(PnDomain::ePipe, 11, true, &record));
  // The refusals leave the caller's record as it was, which here means empty.
  EXPECT_EQ(record.getFieldCount(), 0);
}

TEST_F(PartConfigRecords, AParameterWithoutAUsableContextIsReportedAndTheWalkGoesOn) {
  writePartConfiguration(configuration(
      "", "<PnPartDomainCfg domain=\"Pipe_Domain\"><PnReqParam/><PnReqParam context=\"NoSuchContext\"/>"
          "<PnReqParam context=\"Catalog_PartName\"/><PnReqParam context=\"Content_Type_Unknown\"/></PnPartDomainCfg>"));
  PnDataRecord record;
  // The first need reads the file written above. A parameter that cannot be used is skipped, so
  // the answer is still true.
  EXPECT_TRUE(PnCatalogXmlPartCfg::getRequiredParameters(PnDomain::ePipe, record));
  EXPECT_EQ(contextIdsOf(record), (std::vector<int>{PnContextId::eCatalogPartName}));
  // Three of the four parameters are reported. This is asserted because the lines below index into
  // the list.
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0], loadModuleString(1243) + L"\n");
  EXPECT_EQ(printed[1], loadModuleString(1243) + L"NoSuchContext\n");
}

TEST_F(PartConfigRecords, GettersReadTheDomainRecordsOnFirstNeed) {
  PnDataRecord record;
  // A blank field is put in first, to show whether a getter empties the record or adds to it.
  record.appendField(new PnDataField);
  // The getters differ for a domain they do not know: the one for required parameters empties the
  // record and answers true, the one for optional parameters answers false, and the part-type one
  // is true again for domain 0.
  EXPECT_TRUE(PnCatalogXmlPartCfg::getRequiredParameters(4, record));
  EXPECT_EQ(record.getFieldCount(), 0);
  EXPECT_FALSE(PnCatalogXmlPartCfg::getOptionalParameters(4, record, false));
  EXPECT_TRUE(PnCatalogXmlPartCfg::getPartTypeOptionalParameters(0, 10, record, false));

  // The domain's parameters come first, then the part type's own. The fields left from the domain
  // share their headers with the cache, so a change to such a header would reach the cached record
  // too.
  EXPECT_TRUE(PnCatalogXmlPartCfg::getPartTypeRequiredParameters(PnDomain::ePipe, PnPartTypeId::ePipe, record));
  EXPECT_EQ(contextIdsOf(record), (std::vector<int>{PnContextId::eCatalogPartName, numberedId, PnContextId::eWallThickness}));
  // The domain's fields share the cached headers.
  EXPECT_EQ(record.getFieldAt(0)->getHeader(),
            PnPartConfigCache::getParameterRecord(PnDomain::ePipe, true)->getFieldAt(0)->getHeader());

  PnDataRecord optional;
  optional.appendField(new PnDataField);
  // With true as the last argument the record is added to, so the blank field stays in front with
  // context id -1. With false, as for the structures below, the record is emptied first.
  EXPECT_TRUE(PnCatalogXmlPartCfg::getPartTypeOptionalParameters(PnDomain::ePipe, PnPartTypeId::ePipe, optional, true));
  EXPECT_EQ(contextIdsOf(optional), (std::vector<int>{-1, PnContextId::eCatalogPartDesc, PnContextId::eMaterialType}));
  // Index 1 is the description, after the blank field. Optional fields get headers of their own,
  // so changing one leaves the cache as it is.
  EXPECT_NE(optional.getFieldAt(1)->getHeader(),
            PnPartConfigCache::getParameterRecord(PnDomain::ePipe, false)->getFieldAt(0)->getHeader());
  EXPECT_TRUE(PnCatalogXmlPartCfg::getOptionalParameters(PnDomain::eStructure, optional, false));
  EXPECT_EQ(optional.getFieldCount(), 0);

  // Without a file the first need cannot be met.
  PnCatalogXmlPartCfg::clearParameterRecords();
  // The records are cleared before the file goes; a record still in the cache would answer without
  // the file being needed.
  std::filesystem::remove(folder.path() / "PnPartParamCfg.xml");
  EXPECT_FALSE(PnCatalogXmlPartCfg::getRequiredParameters(PnDomain::ePipe, record));
  EXPECT_FALSE(PnCatalogXmlPartCfg::getOptionalParameters(PnDomain::ePipe, record, false));
}

TEST_F(PartConfigRecords, PartTypesAreListedAndAnUnknownOneJoinsTheVocabulary) {
  const std::string unknown = freshContextName("Type");
  writePartConfiguration(configuration(
      "", domainSection("Structure_Domain", {}, {},
                        partTypeSection("Struct_Null", "Null", {}, {}) + partTypeSection(unknown, "Test type", {}, {}))));
  PnvIdNameList list;
  // Reading the part types also adds an unknown type to the vocabulary, with its "desc" text as
  // display name, so its id can be looked up only after this call.
  EXPECT_TRUE(PnCatalogXmlPartCfg::readPartTypes(PnDomain::eStructure, list));
  const int id = PnNetworkPartEnumMapMgr::getPartTypeId(wide(unknown));
  ASSERT_GE(id, 1);
  EXPECT_EQ(PnNetworkPartEnumMapMgr::getPartTypeDisplayName(id), L"Test type");
  // The list keeps the order of the file, with known and newly added types side by side.
  EXPECT_EQ(idsOf(list), (std::vector<int>{PnPartTypeId::eStructNull, id}));
  EXPECT_EQ(list.getAt(1).displayName, L"Test type");
  EXPECT_EQ(list.getAt(1).name, wide(unknown));

  // The answer is the last part type's: one without "desc" is not listed and fails.
  writePartConfiguration(configuration(
      "", domainSection("Structure_Domain", {}, {}, "<PnPartTypeCfg type=\"Struct_Null\"/>")));
  PnvIdNameList none;
  EXPECT_FALSE(PnCatalogXmlPartCfg::readPartTypes(PnDomain::eStructure, none));
  EXPECT_TRUE(none.isEmpty());
  // The file has a section for structures only, so pipes have nothing to list and the answer is
  // false.
  EXPECT_FALSE(PnCatalogXmlPartCfg::readPartTypes(PnDomain::ePipe, none));
}

TEST_F(PartConfigRecords, ShapesComeFromTheShapeVocabularies) {
  PnvIdNameList pipes;
  EXPECT_TRUE(PnCatalogXmlPartCfg::listShapes(PnDomain::ePipe, pipes));
  // Built from the vocabulary itself: swept shapes with an id below 2 are left out and the rest
  // keep their order.
  std::vector<int> expected;
  std::vector<int> all;
  PnNetworkPartEnumMapMgr::getSweptShapeIds(all);
  for (int id : all)
    if (id >= 2) expected.push_back(id);
  EXPECT_EQ(idsOf(pipes), expected);
  PnvIdNameList structures;
  EXPECT_TRUE(PnCatalogXmlPartCfg::listShapes(PnDomain::eStructure, structures));
  // The three are the box, the cylinder and the sphere, for which buildRecords also stores
  // records.
  EXPECT_EQ(structures.count(), 3);
  PnvIdNameList other;
  EXPECT_FALSE(PnCatalogXmlPartCfg::listShapes(3, other));
}

TEST_F(PartConfigRecords, BuildRecordsStoresRequiredThenOptionalParametersPerPartTypeAndDimensionsPerShape) {
  // These are references to the live caches, so the sizes must be copied before buildRecords
  // appends to them.
  PnPartConfigCache::RecordCache& pipeRecords = *PnPartConfigCache::getPartTypeRecords(PnDomain::ePipe);
  PnPartConfigCache::RecordCache& structureRecords = *PnPartConfigCache::getPartTypeRecords(PnDomain::eStructure);
  PnPartConfigCache::RecordCache& pipeShapes = *PnPartConfigCache::getShapeRecords(PnDomain::ePipe);
  PnPartConfigCache::RecordCache& structureShapes = *PnPartConfigCache::getShapeRecords(PnDomain::eStructure);
  const std::size_t pipes = pipeRecords.size(), structures = structureRecords.size();
  const std::size_t pipeShapesBefore = pipeShapes.size(), structureShapesBefore = structureShapes.size();
  const int pipeTypes = PnPartConfigCache::getPartTypeList(PnDomain::ePipe)->count();

  PnCatalogXmlPartCfg reader;
  EXPECT_TRUE(reader.buildRecords());
  // The file has one part type per domain, so each cache grows by exactly one record and the new
  // one is at the back.
  ASSERT_EQ(pipeRecords.size(), pipes + 1);
  ASSERT_EQ(structureRecords.size(), structures + 1);
  ASSERT_EQ(PnPartConfigCache::getPartTypeList(PnDomain::ePipe)->count(), pipeTypes + 1);
  // The old count is also the index of the first new entry.
  EXPECT_EQ(PnPartConfigCache::getPartTypeList(PnDomain::ePipe)->getAt(pipeTypes).id, PnPartTypeId::ePipe);

  const PnDataRecord& pipe = *pipeRecords.back();
  // The tag has two uses: in a part-type record it holds the part type id, in a shape record the
  // shape.
  EXPECT_EQ(pipe.getShapeTag(), static_cast<std::uint32_t>(PnPartTypeId::ePipe));
  // Required parameters come first, the domain's before the part type's, then the optional ones in
  // the same way: 3 required and 2 optional make 5 fields, at indexes 0 to 2 and 3 to 4.
  EXPECT_EQ(contextIdsOf(pipe), (std::vector<int>{PnContextId::eCatalogPartName, numberedId, PnContextId::eWallThickness,
                                                  PnContextId::eCatalogPartDesc, PnContextId::eMaterialType}));
  const PnDataRecord& required = *PnPartConfigCache::getParameterRecord(PnDomain::ePipe, true);
  const PnDataRecord& optional = *PnPartConfigCache::getParameterRecord(PnDomain::ePipe, false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pipe.getFieldAt(i)->getParameterKind(), PnDataField::eRequiredParameter) << i;
  for (int i = 3; i < 5; ++i) EXPECT_EQ(pipe.getFieldAt(i)->getParameterKind(), PnDataField::eOptionalParameter) << i;
  // Required fields share the domain's headers, optional ones have their own.
  EXPECT_EQ(pipe.getFieldAt(0)->getHeader(), required.getFieldAt(0)->getHeader());
  EXPECT_NE(pipe.getFieldAt(3)->getHeader(), optional.getFieldAt(0)->getHeader());
  // The last id belongs to StructFrame, the junction's optional parameter, so it follows both
  // required ones.
  EXPECT_EQ(contextIdsOf(*structureRecords.back()),
            (std::vector<int>{PnContextId::eCatalogPartName, PnContextId::eStructHeight, 514}));

  // Holds the cache by reference together with its old size, so the search below starts at the
  // records added by this build and cannot find an older one with the same shape.
  struct ShapeCase {
    PnPartConfigCache::RecordCache& cache;
    std::size_t first;
    std::uint32_t shape;
    std::vector<int> contexts;
  };
  // The order of the ids is part of the check. The rectangular and egg shapes take the same two
  // fields, as do the cylinder and the sphere.
  const ShapeCase shapes[] = {
      {pipeShapes, pipeShapesBefore, PnSweptShape::eCircular, {401}},
      {pipeShapes, pipeShapesBefore, PnSweptShape::eRectangular, {403, 402}},
      {pipeShapes, pipeShapesBefore, PnSweptShape::eEggShaped, {403, 402}},
      {structureShapes, structureShapesBefore, PnBoundingShape::eBox, {501, 504, 503}},
      {structureShapes, structureShapesBefore, PnBoundingShape::eCylinder, {501, 502}},
      {structureShapes, structureShapesBefore, PnBoundingShape::eSphere, {501, 502}},
  };
  for (const ShapeCase& c : shapes) {
    const PnDataRecord* found = nullptr;
    for (std::size_t i = c.first; i < c.cache.size(); ++i)
      if (c.cache[i]->getShapeTag() == c.shape) found = c.cache[i].get();
    ASSERT_NE(found, nullptr) << c.shape;
    EXPECT_EQ(contextIdsOf(*found), c.contexts) << c.shape;
  }
  for (std::size_t i = pipeShapesBefore; i < pipeShapes.size(); ++i) EXPECT_GE(pipeShapes[i]->getShapeTag(), 2u);
}

TEST_F(PartConfigRecords, APartTypeNameWithAnApostropheFindsItsSectionAndParameters) {
  // The name holds an apostrophe and a double quote. An XPath literal has no escape for its own
  // quote sign, so such a name cannot be written as one literal in a query.
  const std::string name = "Bob's " + freshContextName("Pipe") + " \"quoted\" ]";
  std::string escaped;
  // Only the double quote must be escaped inside a double-quoted attribute; the apostrophe and the
  // bracket may stand as they are. Parsing turns the text back into the original name.
  for (char c : name) escaped += c == '"' ? std::string("&quot;") : std::string(1, c);
  writePartConfiguration(configuration(
      "", domainSection("Pipe_Domain", {}, {}, partTypeSection(escaped, "Odd pipe", {"WallThickness"}, {"Material_Type"}))));
  PnvIdNameList types;
  // This gives the odd name its id. readParameters takes that id below and has to find the section
  // again through the name behind it.
  ASSERT_TRUE(PnCatalogXmlPartCfg::readPartTypes(PnDomain::ePipe, types));
  ASSERT_EQ(types.count(), 1);
  const int id = types.getAt(0).id;
  EXPECT_EQ(types.getAt(0).name, wide(name));

  PnDataRecord record;
  ASSERT_TRUE(PnCatalogXmlPartCfg::readParameters(PnDomain::ePipe, id, true, &record));
  EXPECT_EQ(contextIdsOf(record), (std::vector<int>{PnContextId::eWallThickness}));

  PnPartConfigCache::RecordCache& pipeRecords = *PnPartConfigCache::getPartTypeRecords(PnDomain::ePipe);
  PnCatalogXmlPartCfg reader;
  EXPECT_TRUE(reader.buildRecords());
  EXPECT_EQ(pipeRecords.back()->getShapeTag(), static_cast<std::uint32_t>(id));
  EXPECT_EQ(contextIdsOf(*pipeRecords.back()), (std::vector<int>{PnContextId::eWallThickness, PnContextId::eMaterialType}));
  // The lookup returns the cached record itself, not a copy, so the cache keeps ownership.
  EXPECT_EQ(PnNetworkUtils::findDomainRecord(PnDomain::ePipe, id), pipeRecords.back().get());
}

// Needs no fixture, because the documents are parsed from text in memory and no file or cache is
// involved.
TEST(PartConfigDomainNode, TheCatalogConfigurationNamesItsDomainsPartTypesByBoundText) {
  ComXmlDocument document;
  ASSERT_TRUE(document.loadXml(
      L"<PnCatalogConfigSet><PnPartCfgSet>"
      L"<PnPartCfg><PnDomainEnum>Pipe_Domain</PnDomainEnum><Mark>pipes</Mark></PnPartCfg>"
      L"<PnPartCfg><PnDomainEnum>Structure_Domain</PnDomainEnum><Mark>structures</Mark></PnPartCfg>"
      L"</PnPartCfgSet></PnCatalogConfigSet>"));
  ComXmlElement element;
  // The section is chosen by the text of its PnDomainEnum child; the Mark child shows that the
  // second one was found.
  ASSERT_TRUE(PnCatalogXmlPartCfg::findDomainPartConfigNode(document, L"Structure_Domain", element));
  EXPECT_EQ(element.selectSingleNode(L"Mark").text(), L"structures");
  EXPECT_FALSE(PnCatalogXmlPartCfg::findDomainPartConfigNode(document, L"Wire_Domain", element));
  // A failed search also resets the element, so the section found before does not linger.
  EXPECT_TRUE(element.isNull());
  // Pasted into an XPath condition, this text would make it true for each section. The answer
  // false shows that it is compared as a plain value.
  EXPECT_FALSE(PnCatalogXmlPartCfg::findDomainPartConfigNode(document, L"x' or '1'='1", element));
  ComXmlDocument empty;
  ASSERT_TRUE(empty.loadXml(L"<PnCatalogConfigSet/>"));
  // A document without the set of part configurations is an ordinary miss and answers false.
  EXPECT_FALSE(PnCatalogXmlPartCfg::findDomainPartConfigNode(empty, L"Pipe_Domain", element));
}

}  // namespace
