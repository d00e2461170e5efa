// The pipe's attribute vocabulary: names and type information, the class's id lists and its land-module callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "PnPipeTestSupport.h"
#include "ev/EvResMgr.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbLandCollection.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkUtils.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvBaseModule.h"
#include "pnv/PnvClassRecords.h"

namespace {

namespace Attr = PnPipeAttributeId;
using Kind = PnAttributeTypeInfo::Kind;

// The pipe block's ids in the order the class registers their names.
constexpr std::uint32_t kTableOrder[] = {
    0x0405A160, 0x0405A176, 0x0D05A100, 0x0405A101, 0x0105A102, 0x0105A103, 0x0205A104, 0x0205A105, 0x0205A106,
    0x0205A107, 0x0805A108, 0x0805A109, 0x0205A10A, 0x0205A10B, 0x0F05A114, 0x0F05A115, 0x0405A116, 0x0F05A175,
    0x0205A117, 0x0205A118, 0x0205A119, 0x0205A130, 0x0205A131, 0x0205A132, 0x0205A133, 0x0205A135, 0x0205A136,
    0x0205A134, 0x0205A178, 0x0205A177, 0x0D05A137, 0x0D05A138, 0x0205A139, 0x1805A14A, 0x0205A13A, 0x1805A14B,
    0x0205A13B, 0x0205A13C, 0x0205A13D, 0x0205A13E, 0x0205A13F, 0x0205A140, 0x0205A141, 0x0205A142, 0x0205A143,
    0x0205A144, 0x0205A145, 0x0205A146, 0x0205A147, 0x0405A148, 0x0405A149, 0x0205A151, 0x0205A152, 0x0205A153,
    0x0205A154, 0x0205A155, 0x0D05A156, 0x0205A157, 0x0205A158, 0x0D05A159, 0x0205A161, 0x0205A162, 0x0105A163,
    0x0205A164, 0x0205A165, 0x0405A166, 0x0405A167, 0x0205A168, 0x0205A169, 0x0205A170, 0x0205A171, 0x0205A172,
    0x0205A173, 0x0105A174, 0x0205A10D, 0x0205A10E, 0x0205A10F, 0x0205A110, 0x0205A111, 0x0205A112,
};

const PnvAttributeRegistry& registry() { return PnvAttributeRegistry::instance(); }
// A missing id is reported as a non-fatal failure, and a shared static boolean entry stands in for
// it, so callers can dereference the result without a null test of their own.
const PnAttributeTypeInfo& typeOf(std::uint32_t id) {
  const PnAttributeTypeInfo* info = registry().getTypeInfo(id);
  EXPECT_NE(info, nullptr) << std::hex << id;
  static const PnAttributeTypeInfo none(Kind::eBoolean);
  return info != nullptr ? *info : none;
}
// The block is the middle sixteen bits of an id. 0x0405A160 shifted by eight is 0x0405A1, and the
// mask leaves 0x05A1. The top byte, which varies inside the table, and the low byte, which tells
// the ids apart, both drop out.
bool inPipeBlock(std::uint32_t id) { return ((id >> 8) & 0xFFFF) == Attr::kClassBlock; }

// Copying into a vector lets a whole list be compared by ==, which checks length, content and
// order in one expectation.
std::vector<std::uint32_t> listed(const PnvUInt32List& list) { return std::vector<std::uint32_t>(list.begin(), list.end()); }

}  // namespace

// The registry's name order also holds ids of other blocks, so it is filtered down to the pipe
// block before the comparison. Filtering keeps the relative order, so a missing, extra, repeated
// or moved id fails the vector comparison. The loop after it starts from the table instead, which
// proves that the ids having names have type information as well.
TEST(PipeAttributeSchema, EightyNamesAndTypeInformationsOfTheSameIdsInTableOrder) {
  std::vector<std::uint32_t> named;
  for (const std::uint32_t id : registry().nameOrder())
    if (inPipeBlock(id)) named.push_back(id);
  EXPECT_EQ(named, std::vector<std::uint32_t>(std::begin(kTableOrder), std::end(kTableOrder)));
  for (const std::uint32_t id : kTableOrder) {
    EXPECT_NE(registry().getTypeInfo(id), nullptr) << std::hex << id;
    EXPECT_FALSE(registry().getName(id).empty()) << std::hex << id;
    EXPECT_FALSE(registry().getDisplayName(id).empty()) << std::hex << id;
  }
  // The module is loaded once: no id came in twice.
  EXPECT_EQ(std::count(registry().nameOrder().begin(), registry().nameOrder().end(), Attr::kPipeSlope), 1);
  EXPECT_EQ(registry().getName(Attr::kPipeStartStation), L"PipeStartStation");
  // The expected text is loaded by its resource number rather than spelled out, so rewording the
  // string leaves the expectation valid.
  EXPECT_EQ(registry().getDisplayName(Attr::kPipeStartStation), loadModuleString(2608));
  EXPECT_EQ(PnvBaseModule::instance().propertyCategory(PnDbPipe::desc()), L"PnPipe");
}

TEST(PipeAttributeSchema, KindsSettingsAndTextsFollowTheTable) {
  // One expected row. readOnly has three states, since a setting that was never made differs from
  // one made as false: kPipeFlowRate has 0 and kPipeName has -1. variantTrue being false covers
  // both an absent variant and one that holds false.
  struct Case {
    std::uint32_t id;
    Kind kind;
    std::uint32_t group;
    int readOnly;  // -1 not set
    bool variantTrue;
  };
  // Each row has a different kind, so together they sample fifteen kinds rather than the whole
  // table.
  const Case cases[] = {
      {Attr::kPipeName, Kind::eStringName, 0x0C01, -1, false},
      {Attr::kPipeDescription, Kind::eStringGeneral, 0x0C01, -1, false},
      {Attr::kPipeEntityLength, Kind::eDistance, 0x0C02, 1, true},
      {Attr::kPipeBearing, Kind::eDirection, 0x0C02, 1, false},
      {Attr::kPipeOuterDiameterOrWidth, Kind::eDimension, 0x0C01, -1, true},
      {Attr::kPipeStartX, Kind::eCoordinate, 0x0C02, -1, true},
      {Attr::kPipeSlope, Kind::eSlope, 0x0C02, 1, true},
      {Attr::kPipeFlowRate, Kind::eFlow, 0x0FE8, 0, true},
      {Attr::kPipeJunctionLossCoefficient, Kind::eRealGeneral, 0x0FE8, 0, false},
      {Attr::kPipeReturnPeriod, Kind::eIntegerGeneral, 0x0FE8, 0, false},
      {Attr::kNumberOfPipesInSpan, Kind::eCount, 0x0C02, -1, false},
      {Attr::kPipeStartOffsetSide, Kind::eSide, 0x0C01, 1, false},
      {Attr::kPipeStyle, Kind::eObjectReference, 0x0C1F, -1, false},
      {Attr::kPipeHoldOnResize, Kind::eEnumeration, 0x0F01, -1, false},
      {Attr::kPipeStartPoint, Kind::ePoint, 0x0C02, -1, false},
  };
  for (const Case& c : cases) {
    const PnAttributeTypeInfo& info = typeOf(c.id);
    EXPECT_EQ(info.kind(), c.kind) << std::hex << c.id;
    EXPECT_EQ(info.groupCode(), c.group) << std::hex << c.id;
    EXPECT_EQ(info.isReadOnlySet(), c.readOnly >= 0) << std::hex << c.id;
    // The value is compared only where the row says it was set. For -1 the expectation above
    // already demands that nothing was set.
    if (c.readOnly >= 0) {
      EXPECT_EQ(info.isReadOnly(), c.readOnly == 1) << std::hex << c.id;
    }
    // hasVariant() comes first, so the variant's value is read only when there is one.
    EXPECT_EQ(info.hasVariant() && info.variant(), c.variantTrue) << std::hex << c.id;
  }
  // Names and clones: the name and description carry no texts in their type information.
  EXPECT_EQ(typeOf(Attr::kPipeName).displayNameResource(), 0);
  // The four enumerations without a display-name module still name their description's.
  const PnAttributeTypeInfo& method = typeOf(Attr::kPipeFlowDirectionMethod);
  // A display-name resource number can be present while its module is not. The two are held
  // separately, so code that loads the text must not conclude one from the other.
  EXPECT_FALSE(method.hasDisplayNameModule());
  EXPECT_NE(method.displayNameResource(), 0);
  EXPECT_TRUE(method.hasDescriptionModule());
  EXPECT_EQ(method.descriptionModule(), getResourceModuleName());
  EXPECT_EQ(method.enumValues()->order(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(typeOf(Attr::kPipeStartY).displayNameModule(), getResourceModuleName());
  // The defaults are references of the standard entry 31, the pipe's own style of none.
  EXPECT_EQ(typeOf(Attr::kPipeDefaultStyle).standardReference(), 31);
  EXPECT_EQ(typeOf(Attr::kPipeDefaultRules).standardReference(), 31);
  EXPECT_EQ(typeOf(Attr::kPipeStyle).standardReference(), -1);
  // The pipe's own style and its default style are both references but differ in two ways: the own
  // style has standard reference -1 and registration flag false, the default has 31 and true.
  EXPECT_FALSE(registry().getRegistrationFlag(Attr::kPipeStyle));
  EXPECT_TRUE(registry().getRegistrationFlag(Attr::kPipeDefaultStyle));
}

// This enumeration is described less fully than the others sampled here: it has no description
// resource, no description module and group code 0. Its enumeration values still name the pipe's
// resource module as the source of their texts.
TEST(PipeAttributeSchema, TheLeaderOptionHasADisplayNameOnlyAndItsValuesInTheirOwnOrder) {
  const PnAttributeTypeInfo& leader = typeOf(Attr::kPipeSectionLabelLeaderAttachmentOption);
  EXPECT_EQ(leader.kind(), Kind::eEnumeration);
  EXPECT_NE(leader.displayNameResource(), 0);
  EXPECT_EQ(leader.descriptionResource(), 0);
  EXPECT_FALSE(leader.hasDescriptionModule());
  EXPECT_EQ(leader.groupCode(), 0u);
  // Fatal, because the pointer is dereferenced right below.
  ASSERT_NE(leader.enumValues(), nullptr);
  // order() gives the values in their listed sequence, not sorted by number, so sorting them or
  // adding one at the front would break the match.
  EXPECT_EQ(leader.enumValues()->order(), (std::vector<int>{2, 3, 4, 5, 1, 0}));
  EXPECT_EQ(leader.enumValues()->moduleKey(), getResourceModuleName());
  EXPECT_FALSE(registry().getRegistrationFlag(Attr::kPipeSectionLabelLeaderAttachmentOption));
}

// These ids have a kind and nothing more. Each getter must answer its unset value: 0 for the group
// code and both resources, false for the flags and null for the range.
TEST(PipeAttributeSchema, TheFiveSectionElevationsCarryNoSetting) {
  for (const std::uint32_t id : {Attr::kPipeSectionElevInnerWallTop, Attr::kPipeSectionElevOuterWallTop,
                                 Attr::kPipeSectionElevCenter, Attr::kPipeSectionElevInnerWallBot,
                                 Attr::kPipeSectionElevOuterWallBot}) {
    const PnAttributeTypeInfo& info = typeOf(id);
    EXPECT_EQ(info.kind(), Kind::eElevation) << std::hex << id;
    EXPECT_EQ(info.groupCode(), 0u) << std::hex << id;
    EXPECT_FALSE(info.isReadOnlySet()) << std::hex << id;
    EXPECT_EQ(info.displayNameResource(), 0) << std::hex << id;
    EXPECT_EQ(info.descriptionResource(), 0) << std::hex << id;
    // Fails if either module is present, as the description and display name are both expected to
    // be without one.
    EXPECT_FALSE(info.hasDisplayNameModule() || info.hasDescriptionModule()) << std::hex << id;
    EXPECT_EQ(info.range(), nullptr) << std::hex << id;
  }
}

TEST(PipeAttributeSchema, StationsRangeOverEveryRealButTheCrossingStationHasNoRange) {
  // The lower bound is the negative of max(), because min() of a double is the smallest positive
  // normal number and not the most negative one.
  const double most = std::numeric_limits<double>::max();
  for (const std::uint32_t id : {Attr::kPipeStartStation, Attr::kPipeEndStation}) {
    const PnAttributeTypeInfo& info = typeOf(id);
    // The cast answers null for type information of another class, so this proves the derived
    // station class as well as the id.
    ASSERT_NE(PnAttributeTypeInfoDerivedStation::cast(&info), nullptr);
    ASSERT_NE(info.range(), nullptr);
    EXPECT_EQ(info.range()->lower, -most);
    EXPECT_EQ(info.range()->upper, most);
    EXPECT_TRUE(info.range()->lowerIncluded);
    EXPECT_TRUE(info.range()->upperIncluded);
    EXPECT_TRUE(info.isReadOnly());
  }
  const PnAttributeTypeInfo& crossing = typeOf(Attr::kPipeCrossingStation);
  // The crossing station has the same class as the start and end stations but no range, so the
  // class alone does not imply a range. Callers have to test range() for null.
  EXPECT_NE(PnAttributeTypeInfoDerivedStation::cast(&crossing), nullptr);
  EXPECT_EQ(crossing.range(), nullptr);
}

TEST(PipeAttributeSchema, TheSixCrossingTextsComeFromThePressurePipeModule) {
  constexpr wchar_t kPressure[] = L"PnPressurePipes130";
  for (const std::uint32_t id : {Attr::kPipeCrossingStation, Attr::kPipeCrossingOutsideTopElevation,
                                 Attr::kPipeCrossingCrownElevation, Attr::kPipeCrossingCenterlineElevation,
                                 Attr::kPipeCrossingInvertElevation, Attr::kPipeCrossingOutsideBottomElevation}) {
    const PnAttributeTypeInfo& info = typeOf(id);
    EXPECT_EQ(info.displayNameModule(), kPressure) << std::hex << id;
    EXPECT_EQ(info.descriptionModule(), kPressure) << std::hex << id;
    // Ties the two sources together: the name held by the registry must equal the text loaded from
    // the pressure module under the number held in the type information.
    EXPECT_EQ(registry().getDisplayName(id), EvResMgr::loadString(kPressure, info.displayNameResource()));
    // For the description it is enough that the number leads to some text in that module.
    EXPECT_FALSE(EvResMgr::loadString(kPressure, info.descriptionResource()).empty()) << std::hex << id;
  }
  // A counterexample from the same class: an attribute outside the crossing group keeps the pipe's
  // own module.
  EXPECT_EQ(typeOf(Attr::kPipeSlope).descriptionModule(), getResourceModuleName());
}

TEST(PipeAttributeSchema, TheNameTemplateCountsUnderThePipeClassAndComesThroughTheSecondEntry) {
  const PnAttributeTypeInfo& info = typeOf(Attr::kPipeNameTemplate);
  EXPECT_EQ(info.kind(), Kind::eNameTemplate);
  // The template's numbering is bound to the pipe class through both the class filter and the
  // numeric class code below.
  EXPECT_EQ(info.classFilter(), PnDbPipe::desc());
  EXPECT_EQ(info.numberingClassCode(), 294u);
  EXPECT_EQ(info.displayNameResource(), 0);
  EXPECT_NE(info.descriptionResource(), 0);
  EXPECT_EQ(info.groupCode(), 0x0D41u);
  // The name template and the two offset sides report entry 2, while the slope reports 1, so the
  // entry is recorded per id and not per class.
  for (const std::uint32_t id : {Attr::kPipeNameTemplate, Attr::kPipeStartOffsetSide, Attr::kPipeEndOffsetSide})
    EXPECT_EQ(registry().nameEntry(id), 2) << std::hex << id;
  EXPECT_EQ(registry().nameEntry(Attr::kPipeSlope), 1);
  // The base module's own attributes were described first.
  EXPECT_NE(registry().getTypeInfo(Attr::kObjectNameHandle), nullptr);
}

TEST(PipeAttributeSchema, TheExposedListAppendsItsFiftySixIdsWithoutClearing) {
  PnvUInt32List ids;
  // A value placed beforehand shows that the call appends. The total of 57 is this 7 plus the 56
  // exposed ids, and a call that cleared the list would lose it from index 0.
  ids.add_tail(7);
  PnDbPipe::getExposedAttributeIds(ids);
  const std::vector<std::uint32_t> got = listed(ids);
  // Fatal, because the expectations below index up to 56, the last element.
  ASSERT_EQ(got.size(), 57u);
  EXPECT_EQ(got[0], 7u);
  EXPECT_EQ(got[1], Attr::kObjectNameHandle);
  EXPECT_EQ(got[2], Attr::kFrameworkTextAttribute);
  EXPECT_EQ(got[6], Attr::kPipeStartStation);
  EXPECT_EQ(got[8], Attr::kPipeStartOffsetSide);
  EXPECT_EQ(got[56], Attr::kPipeReturnPeriod);
}

TEST(PipeAttributeSchema, EachLabelContextOffersItsAnchorIds) {
  const auto idsOf = [](std::uint32_t code) {
    // The callee hands over a newly made list, which the unique_ptr frees. The code is passed by
    // address, and the lambda's own copy lives until the call is over.
    const std::unique_ptr<PnvUInt32List> ids(PnDbPipe::getContextAttributeIds(&code));
    return listed(*ids);
  };
  std::vector<std::uint32_t> pipeAnchors = {0x0800B174, 0x0800B175, 0x0800B176, 0x0800B177, 0x0800B178};
  // Adds ten consecutive ids, 0x0800B630 to 0x0800B639 inclusive. With the five before and
  // 0x0800B179 after them the list has sixteen entries, and 0x0800B179 has to stay last because
  // the order is compared.
  for (std::uint32_t id = 0x0800B630; id <= 0x0800B639; ++id) pipeAnchors.push_back(id);
  pipeAnchors.push_back(0x0800B179);
  EXPECT_EQ(idsOf(0x0F00B43B), pipeAnchors);
  EXPECT_EQ(idsOf(0x1005C114), pipeAnchors);
  EXPECT_EQ(idsOf(0x0F00B45C), (std::vector<std::uint32_t>{0x0800B200, 0x0800B179}));
  EXPECT_EQ(idsOf(0x0F00B603),
            (std::vector<std::uint32_t>{0x0800B174, 0x0800B175, 0x0800B176, 0x0800B177, 0x0800B178, 0x0800B179}));
  // A neighbouring code that is no pipe context gives an empty list rather than null. The lambda
  // dereferences the result, so callers may rely on a list being there.
  EXPECT_TRUE(idsOf(0x0F00B43C).empty());
  // A null code pointer is accepted too and also yields an empty list.
  EXPECT_TRUE(std::unique_ptr<PnvUInt32List>(PnDbPipe::getContextAttributeIds(nullptr))->isEmpty());

  // The land module asks every class on the hook; only the pipe answers the pipe contexts.
  const auto throughHooks = [](std::uint32_t code) {
    std::vector<std::uint32_t> all;
    // The answers of the registered hooks are joined in registration order.
    for (const PnLandCallback hook : PnLandHooks::instance().hooks(PnLandHook::kContextIdList)) {
      // Hooks are stored under one general callback type, so each must be cast back to the
      // signature belonging to its hook point before the call. The returned list is owned here, as
      // with the direct call.
      const std::unique_ptr<PnvUInt32List> ids(reinterpret_cast<PnLandContextIdListHook>(hook)(&code));
      all.insert(all.end(), ids->begin(), ids->end());
    }
    return all;
  };
  // Six is exactly what the pipe answers alone, so a second class responding to this context would
  // raise the count.
  EXPECT_EQ(throughHooks(0x0F00B603).size(), 6u);
  EXPECT_EQ(throughHooks(0x0F00B45C), (std::vector<std::uint32_t>{0x0800B200, 0x0800B179}));
  EXPECT_TRUE(throughHooks(0x0205A119).empty());
}

TEST(PipeAttributeSchema, PartDataIdsAreIndexedByTheirFieldContext) {
  // The index is in the low digits of the id: 0x12D is 301, and 0x190 below is 400. The leading
  // digits differ between the two ids without affecting it.
  EXPECT_EQ(PnNetworkUtils::attributeIndexOf(0x0228012D), 301u);
  EXPECT_EQ(PnNetworkUtils::attributeIndexOf(0x04280190), 400u);
  // The reverse direction: building from index 301 must give back the first id above.
  EXPECT_EQ(PnNetworkUtils::makePartDataAttributeId(301, 0, 1), 0x0228012Du);
}

namespace {

// Runs the class-level queries against a drawing of its own. addCollection supplies the
// collections that the context hook fills, and itemsOf reads back how many entries arrived.
class PipeClassQueries : public pntest::PipeDrawing {
protected:
  // The working database is shared by the whole process and points at this fixture's drawing. It
  // is cleared even after a fatal assertion, or the next test would find a pointer to a destroyed
  // drawing.
  void TearDown() override { oxdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  OxDbObjectId addCollection(const wchar_t* className) {
    auto* collection = new PnDbLandCollection;
    PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
    name.setId(0x0400101A);
    // The collections made here differ only in this text, so it is what steers an event to one of
    // them.
    name.setText(className);
    collection->setAttribute(name, nullptr);
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, collection), Oxad::eOk);
    // Closed before returning, so that the hooks and itemsOf can open the collection again through
    // its id.
    collection->close();
    return id;
  }
  static std::size_t itemsOf(const OxDbObjectId& id) {
    PnOpenedObject<PnDbLandCollection> collection(id, OxDb::kForRead);
    // Answers 0 both for an empty collection and for one that cannot be opened, so an expected
    // count of 1 also proves that it opened.
    return collection ? collection->items().size() : 0;
  }
};

}  // namespace

TEST_F(PipeClassQueries, TheIdListComesFromTheDrawingsClassRecordOrNotWithoutADrawing) {
  // The attribute is both input and output. It starts with a recognisable id and value so that a
  // refused call can be seen to leave both alone.
  PnAttribute value(0x0205A119);
  value.setRealValue(4.0);
  const std::uint32_t code = 0x0F00B43B;
  EXPECT_FALSE(PnDbPipe::getAttributeIdList(code, value, nullptr));
  EXPECT_EQ(value.id(), 0x0205A119u) << "untouched without a drawing";
  EXPECT_EQ(value.realValue(), 4.0);
  ASSERT_TRUE(PnDbPipe::getAttributeIdList(code, value, &db));
  EXPECT_EQ(value.id(), Attr::kAttributeIdList);
  const std::vector<std::uint32_t>& ids = value.idList();
  // Only containment is required. The class record may list further ids besides the pipe's eighty,
  // and their order does not matter here.
  for (const std::uint32_t id : kTableOrder) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << std::hex << id;
  EXPECT_NE(PnvClassRecords::find(&db, PnDbPipe::desc()), nullptr) << "the record was made";
}

TEST_F(PipeClassQueries, TheLandModulesCollectorAsksTheWorkingDrawingsRecordWithoutMakingOne) {
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  // The hook receives no database, so it depends on the working one set above.
  const auto collect = PnLandHooks::instance().first<PnLandClassAttributeIdsHook>(PnLandHook::kClassDefaultAttributes);
  ASSERT_NE(collect, nullptr);
  PnvUInt32List ids;
  collect(&ids);
  // Unlike getAttributeIdList, the collector only looks. Without a class record it adds nothing,
  // and the lookup below shows that it did not create one on the way.
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(PnvClassRecords::find(&db, PnDbPipe::desc()), nullptr);
  ASSERT_NE(PnvClassRecords::obtain(&db, PnDbPipe::desc()), nullptr);
  // The list was still empty, so whatever it contains now comes from this second call, after the
  // record was made explicitly.
  collect(&ids);
  EXPECT_TRUE(ids.contains(Attr::kPipeSlope));
  EXPECT_TRUE(ids.contains(Attr::kPipeNameTemplate));
}

// One collection per class name is present throughout, so an event sent to the wrong class shows
// up as a count in another collection. The counts are cumulative over the successive runs.
TEST_F(PipeClassQueries, ContextEventsFillTheCollectionOfTheirClassThroughTheHook) {
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  const OxDbObjectId pipes = addCollection(L"PnDbPipe");
  const OxDbObjectId profile = addCollection(L"PnDbGraphProfileNetworkPart");
  const OxDbObjectId section = addCollection(L"PnDbSectionPipeNetwork");
  const auto run = [](std::uint32_t code) {
    // Every hook sees every code, and each has to ignore the codes that are not its own.
    for (const PnLandCallback hook : PnLandHooks::instance().hooks(PnLandHook::kClassContextEvent))
      reinterpret_cast<PnLandClassContextEventHook>(hook)(nullptr, &code);
  };
  run(0x0205A119);
  EXPECT_EQ(itemsOf(pipes) + itemsOf(profile) + itemsOf(section), 0u) << "an unknown code fills nothing";
  run(0x0F00B43B);
  EXPECT_EQ(itemsOf(pipes), 1u);
  EXPECT_EQ(itemsOf(profile) + itemsOf(section), 0u);
  run(0x0F00B603);
  EXPECT_EQ(itemsOf(profile), 1u);
  run(0x0F00B45C);
  EXPECT_EQ(itemsOf(section), 1u);
  PnOpenedObject<PnDbLandCollection> filled(section, OxDb::kForRead);
  // This context lists two ids, yet the collection got one item, and that item is keyed by the
  // first of them.
  EXPECT_EQ(filled->items()[0].first, 0x0800B200u);
}
