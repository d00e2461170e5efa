// Catalog lookups of network parts: custom part data fields registered with the catalog definition and domain records, record comparison and filtering, length-unit names.
#include <gtest/gtest.h>

#include "catalog/PnCatalogStatus.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnNetworkCatDef.h"
#include "ev/EvResMgr.h"
#include "network/PnNetworkTestSupport.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartExtensibleDataMgr.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnPartDataIds.h"
#include "pnv/PnvBaseModuleLoad.h"
#include "structure/PnDbStructure.h"
#include "win/WinNoCase.h"

namespace {

// A structure part type of this test only, with a domain record of one ordinary field.
class CatalogLookupsTest : public pntest::NetworkDrawing {
protected:
  // The part type is looked up by name before it is added, because TearDown doesn't remove it and
  // the next test in the same run meets it again. The domain record is made anew for each test, so
  // each starts with StructHeight as its one field.
  void SetUp() override {
    NetworkDrawing::SetUp();
    partType = PnNetworkPartEnumMapMgr::getPartTypeId(L"Struct_LookupTest");
    if (partType <= 0) partType = PnNetworkPartExtensibleDataMgr::addPartType(L"Struct_LookupTest", L"Lookup test");
    ASSERT_GT(partType, 0);
    PnDataRecord record;
    // The shape tag carries the part type, and it is by this number that findDomainRecord later
    // finds the record.
    record.setShapeTag(static_cast<std::uint32_t>(partType));
    record.appendField(new PnDataField(gravity(pntest::makeField(L"StructHeight", 0, PnDataType::eDouble))));
    // Starts at -1, so the eCatOk checked below must have been written by the call.
    int status = -1;
    PnNetworkUtils::addDomainRecord(status, PnDomain::eStructure, record);
    ASSERT_EQ(status, eCatOk);
  }
  void TearDown() override {
    // Takes away the record together with the custom fields a test added to it; without this they
    // would still be there when the next test begins.
    PnNetworkUtils::removeDomainRecord(PnDomain::eStructure, partType);
    NetworkDrawing::TearDown();
  }
  // Works on a copy and returns it with the gravity system set. A field whose system is undefined
  // is refused by addFieldToDomainRecord, as the LookupTestNoSystem case shows.
  static PnDataField gravity(PnDataField field) {
    field.getHeader()->setSystem(PnSystem::eGravity);
    return field;
  }
  // A field of a new custom context (1000 and up), as a drawing brings it along.
  static PnDataField customField(const wchar_t* name) {
    // Like the part type, a context stays known after it is added, so it is looked up first and
    // added only when the lookup gives no positive id.
    int contextId = PnNetworkPartEnumMapMgr::getContextId(name);
    if (contextId <= 0) contextId = PnNetworkPartExtensibleDataMgr::addContext(name, name);
    EXPECT_GE(contextId, 1000);
    PnDataField field = gravity(pntest::makeField(name, 0, PnDataType::eDouble));
    field.setDoubleValue(2.5);
    return field;
  }
  // Keeps the order of the record, so the comparisons in the tests check the position of a field
  // as well as its presence.
  static std::vector<int> contextsOf(const PnDataRecord& record) {
    std::vector<int> ids;
    for (const PnDataField* field : record.fields()) ids.push_back(field->getContextId());
    return ids;
  }

  int partType = 0;
};

// Follows one custom field from a part's data record into three places: the catalog definition,
// the attribute registration and the domain record of the part's type.
TEST_F(CatalogLookupsTest, ACustomFieldOfAPartJoinsTheDefinitionAndTheDomainRecordWithItsAttribute) {
  const PnDataField custom = customField(L"LookupTestDepth");
  ASSERT_FALSE(PnNetworkUtils::isFieldAttributeRegistered(&custom));
  // The definition names Struct_LookupTest, which is how the structure made from it gets the part
  // type registered in SetUp.
  const OxDbObjectId definition =
      addDefinitionOf(L"Lookup", L"Structure_Domain", L"Struct_LookupTest", {pntest::textField(L"Catalog_PartID", L"L-1")});
  const OxDbObjectId structure = addStructure({0, 0, 10}, 0.0, 10, 8, definition);
  {
    // The structure is opened for write in a block of its own, so it is closed again before
    // registerCustomPartDataFields gets its id.
    PnOpenedObject<PnDbStructure> opened(structure, OxDb::kForWrite);
    ASSERT_EQ(opened->getPartType(), partType);
    opened->getPartDataRecord()->addDataField(custom);
    // An ordinary field that the domain record lacks too. It must not be carried over, and the
    // expected contexts below leave it out.
    opened->getPartDataRecord()->addDataField(gravity(pntest::makeReal(L"StructDiameter", 0, 1.2)));
  }
  EXPECT_EQ(PnNetworkUtils::registerCustomPartDataFields(structure), eCatOk);
  EXPECT_TRUE(PnNetworkCatDef::instance()->hasFieldWithContextName(L"LookupTestDepth"));
  EXPECT_TRUE(PnNetworkUtils::isFieldAttributeRegistered(&custom));
  PnDataRecord* domainRecord = PnNetworkUtils::findDomainRecord(PnDomain::eStructure, partType);
  ASSERT_NE(domainRecord, nullptr);
  // StructHeight comes first from SetUp, then the custom field that was appended; StructDiameter
  // is absent.
  EXPECT_EQ(contextsOf(*domainRecord), (std::vector<int>{PnContextId::eStructHeight, custom.getContextId()}));

  // Only the custom (state 3) field is handed out.
  PnDataRecord fields;
  EXPECT_TRUE(PnNetworkUtils::getCustomPartDataFields(PnDomain::eStructure, partType, fields));
  EXPECT_EQ(contextsOf(fields), std::vector<int>{custom.getContextId()});
  EXPECT_EQ(fields.getFieldAt(0)->getParameterKind(), PnDataField::eOptionalParameter);
  PnDataRecord none;
  // A part type without a domain record is no failure here: the answer is true and the output
  // record stays empty.
  EXPECT_TRUE(PnNetworkUtils::getCustomPartDataFields(PnDomain::eStructure, partType + 1000, none));
  EXPECT_EQ(none.getFieldCount(), 0);
  // Once there, the field is not added again.
  EXPECT_EQ(PnNetworkUtils::registerCustomPartDataFields(structure), eCatFieldExists);
}

// Three refusals: no domain record for the part type, a field that is already there, and a field
// whose attribute can't be registered.
TEST_F(CatalogLookupsTest, AddingAFieldTwiceOrWithoutADomainRecordFailsWithoutRegistering) {
  const PnDataField custom = customField(L"LookupTestSpan");
  EXPECT_EQ(PnNetworkUtils::addFieldToDomainRecord(PnDomain::eStructure, partType + 1000, &custom), eCatBadArguments);
  // A refused field must not leave its attribute registered, or the registration would exist
  // without a domain record that holds the field.
  EXPECT_FALSE(PnNetworkUtils::isFieldAttributeRegistered(&custom));
  const PnDataField height = gravity(pntest::makeField(L"StructHeight", 0, PnDataType::eDouble));
  EXPECT_EQ(PnNetworkUtils::addFieldToDomainRecord(PnDomain::eStructure, partType, &height), eCatFieldExists);
  PnDataField unregistrable = customField(L"LookupTestNoSystem");
  // Context, name and type are those of a good custom field; the undefined system is the only
  // reason for the refusal.
  unregistrable.getHeader()->setSystem(PnSystem::eUndefined);
  EXPECT_EQ(PnNetworkUtils::addFieldToDomainRecord(PnDomain::eStructure, partType, &unregistrable), eCatBadArguments);
  EXPECT_FALSE(PnNetworkUtils::isFieldAttributeRegistered(&unregistrable));
}

// A null id and the id of a network get the same answer. It is an Oxad status, whereas the
// outcomes for fields are catalog statuses, so a caller meets codes of both sets in one return
// value.
TEST_F(CatalogLookupsTest, APartThatDoesNotOpenIsRefused) {
  EXPECT_EQ(PnNetworkUtils::registerCustomPartDataFields(OxDbObjectId()), Oxad::eInvalidInput);
  const OxDbObjectId network = addNetwork(L"Not a part");
  EXPECT_EQ(PnNetworkUtils::registerCustomPartDataFields(network), Oxad::eInvalidInput);
}

// Only contexts present in both records are compared, and StructFrame, StructGrate and StructCover
// are passed over even when they differ. So F1 against F2 still counts as the same, while Concrete
// against Brick does not.
TEST(NetworkUtilsCatalogLookups, SameFieldValuesCompareSharedFieldsAndPassOverFramesGratesAndCovers) {
  const auto record = [](std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> fields) {
    auto made = std::make_unique<PnDataRecord>();
    for (const auto& [context, value] : fields) made->appendField(new PnDataField(pntest::textField(context, value)));
    return made;
  };
  const auto a = record({{L"StructFrame", L"F1"}, {L"StructGrate", L"G1"}, {L"StructCover", L"C1"}, {L"Catalog_PartName", L"Concrete"}});
  const auto framesDiffer = record({{L"StructFrame", L"F2"}, {L"StructGrate", L"G2"}, {L"StructCover", L"C2"}, {L"Catalog_PartName", L"Concrete"}});
  const auto materialDiffers = record({{L"Catalog_PartName", L"Brick"}});
  const auto disjoint = record({{L"Catalog_PartID", L"X"}});
  EXPECT_TRUE(PnNetworkUtils::haveSameFieldValues(a.get(), framesDiffer.get()));
  EXPECT_FALSE(PnNetworkUtils::haveSameFieldValues(a.get(), materialDiffers.get()));
  // With no context in common nothing can differ, so the records count as the same.
  EXPECT_TRUE(PnNetworkUtils::haveSameFieldValues(a.get(), disjoint.get()));
  // A missing record on either side gives false, unlike a record that merely shares no field.
  EXPECT_FALSE(PnNetworkUtils::haveSameFieldValues(a.get(), nullptr));
  EXPECT_FALSE(PnNetworkUtils::haveSameFieldValues(nullptr, a.get()));
}

// Of four source fields, two are relevant to a pipe and arrive as contexts 301 and 401. With
// domain 0 and part type 0 the call fails and leaves the target empty.
TEST(NetworkUtilsCatalogLookups, RelevantFieldsAreCopiedByDomainAndPartType) {
  PnDataRecord from;
  for (const wchar_t* context : {L"WallThickness", L"PipeInnerDiameter", L"StructHeight", L"Catalog_PartName"})
    from.appendField(new PnDataField(pntest::makeField(context, 0, PnDataType::eDouble)));
  PnDataRecord pipe;
  EXPECT_TRUE(PnNetworkUtils::copyRelevantFields(PnDomain::ePipe, PnPartTypeId::ePipe, from, pipe));
  ASSERT_EQ(pipe.getFieldCount(), 2);
  EXPECT_EQ(pipe.getFieldAt(0)->getContextId(), 301);
  EXPECT_EQ(pipe.getFieldAt(1)->getContextId(), 401);
  PnDataRecord none;
  EXPECT_FALSE(PnNetworkUtils::copyRelevantFields(0, 0, from, none));
  EXPECT_EQ(none.getFieldCount(), 0);
}

// Codes 31, 9 and 7 share the short name inch, but only 31 has a display name; for the other two
// the display name is an empty string. The way back from a name gives one code per name.
TEST(NetworkUtilsCatalogLookups, LengthUnitsHaveShortNamesDisplayNamesAndCodesByName) {
  struct Case {
    int code;
    const wchar_t* name;
    int displayText;  // 0: none
  } cases[] = {{31, L"inch", 20946}, {30, L"ft", 20718}, {25, L"mm", 20751}, {24, L"cm", 20471},
               {2, L"m", 20749},     {9, L"inch", 0},    {7, L"inch", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PnNetworkUtils::getUnitName(c.code), c.name) << c.code;
    const EvRmCString shown = c.displayText ? EvResMgr::loadString(kPnvBaseAppName, c.displayText) : EvRmCString();
    EXPECT_EQ(PnNetworkUtils::getUnitDisplayName(c.code), shown) << c.code;
  }
  const auto text = [](int id) { return EvResMgr::loadString(kPnvBaseAppName, id); };
  // Makes sure the string resource is there, since an empty name would give 0 and hide the real
  // cause of a failure.
  EXPECT_FALSE(text(20715).empty());
  EXPECT_EQ(PnNetworkUtils::getUnitCodeFromName(text(20715)), 30);
  // The upper-case form must give the same code, so the lookup ignores case.
  EXPECT_EQ(PnNetworkUtils::getUnitCodeFromName(WinNoCase::upper(text(20969))), 25);
  EXPECT_EQ(PnNetworkUtils::getUnitCodeFromName(text(20960)), 2);
  // An unknown name and an empty one both give 0, meaning no unit.
  EXPECT_EQ(PnNetworkUtils::getUnitCodeFromName(L"furlong"), 0);
  EXPECT_EQ(PnNetworkUtils::getUnitCodeFromName(L""), 0);
}

}  // namespace
