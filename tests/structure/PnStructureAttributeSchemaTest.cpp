// The structure's attribute vocabulary: names and type information, the exposed list, the land module's collector, the filtered part-data ids and the merged records.
#include <gtest/gtest.h>

#include <algorithm>

#include "PnStructureTestSupport.h"
#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "catalog/PnPartConfigCache.h"
#include "frame/PnResourceModule.h"
#include "land/PnLandHooks.h"
#include "ox/OxDbHostApplicationServices.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"
#include "structure/PnAttributeTypeInfoObjectIdCustomNull.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureAttributeRules.h"

namespace {

namespace Attr = PnStructureAttributeId;
using Kind = PnAttributeTypeInfo::Kind;

const PnvAttributeRegistry& registry() { return PnvAttributeRegistry::instance(); }

// The shift and mask leave the middle 16 bits of an id, so 0x1905D124 gives the block 0x05D1. The
// five pipe lists are matched by their whole id, because the rest of their block does not belong
// to the structure.
bool isStructureId(std::uint32_t id) {
  const std::uint32_t block = (id >> 8) & 0xFFFF;
  // The structure block, and the five connected-pipe lists of the network part block.
  return block == Attr::kClassBlock ||
         id == 0x1905D124 || id == 0x1905D125 || id == 0x1905D126 || id == 0x1905D127 || id == 0x1905D133;
}

// The ids keep the order in which the registry lists its names, and the checks on first, second
// and last entries depend on that.
std::vector<std::uint32_t> registeredStructureIds() {
  std::vector<std::uint32_t> ids;
  for (const std::uint32_t id : registry().nameOrder())
    if (isStructureId(id)) ids.push_back(id);
  return ids;
}

const PnAttributeTypeInfo& typeOf(std::uint32_t id) {
  const PnAttributeTypeInfo* info = registry().getTypeInfo(id);
  EXPECT_NE(info, nullptr) << std::hex << id;
  // The fallback is static because a reference to it is returned. A missing id then shows as a
  // failed expectation, and the caller can still go on reading.
  static const PnAttributeTypeInfo none(Kind::eBoolean);
  return info != nullptr ? *info : none;
}

// The values come in the order the type lists them, without sorting. A type without an enumeration
// gives an empty list, which then fails the comparison.
std::vector<int> enumValues(std::uint32_t id) {
  std::vector<int> values;
  if (const PnvEnumValueList* list = typeOf(id).enumValues())
    for (const int value : list->order()) values.push_back(value);
  return values;
}

}  // namespace

TEST(StructureAttributeSchema, NinetyOneNamesEachWithOneTypeInformationInTableOrder) {
  const std::vector<std::uint32_t> ids = registeredStructureIds();
  // The count has to stop the test on failure, because the lines below index into the list.
  ASSERT_EQ(ids.size(), 91u);
  EXPECT_EQ(ids.front(), Attr::kStructureName);
  EXPECT_EQ(ids[1], Attr::kStructureDescription);
  EXPECT_EQ(ids[10], Attr::kNetworkStructureAllPipes);
  EXPECT_EQ(ids.back(), Attr::kStructureCatchmentRunoffCoefficient);
  for (const std::uint32_t id : ids) {
    EXPECT_NE(registry().getTypeInfo(id), nullptr) << std::hex << id;
    EXPECT_FALSE(registry().getDisplayName(id).empty()) << std::hex << id;
  }
  EXPECT_EQ(registry().getName(Attr::kStructureRimElevation), L"StructureRimElevation");
  // The lookup by name must lead back to the id, the reverse of the check before it.
  EXPECT_EQ(registry().findId(L"StructureInletType"), PnStructureAttr::kInletType);
  // Names the framework does not list by name, and the second entry's.
  EXPECT_FALSE(registry().getRegistrationFlag(Attr::kStructureStyle));
  EXPECT_FALSE(registry().getRegistrationFlag(Attr::kStructureCatchmentArea));
  EXPECT_TRUE(registry().getRegistrationFlag(Attr::kStructureRimElevation));
  EXPECT_EQ(registry().nameEntry(Attr::kStructureNameTemplate), 2);
  EXPECT_EQ(registry().nameEntry(Attr::kStructureStationOffsetSide), 2);
}

TEST(StructureAttributeSchema, IntegerInletBenchAndTailwaterAttributesHaveEnumerationTypes) {
  struct Case {
    std::uint32_t id;
    std::vector<int> values;
  };
  // The values are compared in their listed order, so moving an entry fails even if the set stays
  // the same. The inlet type, for one, starts with 5 and ends with 0.
  const Case cases[] = {
      {PnStructureAttr::kInletType, {5, 1, 2, 3, 4, 0}},
      {Attr::kStructureBenchType, {0, 1, 2, 3, 4}},
      {PnStructureAttr::kTailwaterCondition, {0, 1, 2, 3, 4}},
      {PnStructureAttr::kInletLocation, {2, 0, 1}},
      {Attr::kStructureControlSumpBy, {0, 1}},
      {Attr::kStructureSectionLabelLeaderAttachmentOption, {1, 2, 3, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(typeOf(c.id).kind(), Kind::eEnumeration) << std::hex << c.id;
    EXPECT_EQ(enumValues(c.id), c.values) << std::hex << c.id;
  }
  // The enumeration belongs to the type information alone. The kind encoded in the id remains
  // integer, so such values are still set with setIntValue.
  for (const std::uint32_t id : {PnStructureAttr::kInletType, Attr::kStructureBenchType, PnStructureAttr::kTailwaterCondition})
    EXPECT_EQ(PnAttribute::kindOf(id), PnAttribute::eInteger);
}

TEST(StructureAttributeSchema, KindsSettingsAndPrototypeClonesFollowTheTable) {
  // The connected-pipe lists and their single values are prototype clones: read-only,
  // edit code 1, group 0x0C01, their descriptions from the module's library.
  for (const std::uint32_t id : {Attr::kNetworkStructureAllPipes, Attr::kStructurePipeInvertElevationList,
                                 Attr::kStructurePipeInvertElevation, Attr::kStructurePipeMaterial}) {
    const PnAttributeTypeInfo& info = typeOf(id);
    EXPECT_TRUE(info.isReadOnly()) << std::hex << id;
    // The code is read together with its flag, because a type need not have an edit code.
    EXPECT_TRUE(info.hasEditCode() && info.editCode() == 1) << std::hex << id;
    EXPECT_EQ(info.groupCode(), 0x0C01u);
    EXPECT_TRUE(info.hasDescriptionModule());
    EXPECT_FALSE(info.hasDisplayNameModule());
  }
  EXPECT_EQ(typeOf(Attr::kNetworkStructureAllPipes).kind(), Kind::ePerInstance);
  EXPECT_EQ(typeOf(Attr::kStructureRotation).kind(), Kind::eRotation);
  EXPECT_EQ(typeOf(PnStructureAttr::kGrateArea).kind(), Kind::eArea);
  EXPECT_EQ(typeOf(Attr::kStructureCatchmentTimeOfConcentration).kind(), Kind::eTime);
  EXPECT_EQ(typeOf(Attr::kStructureAutomaticRimSurfaceAdjustment).kind(), Kind::eBoolean);
  EXPECT_EQ(typeOf(Attr::kStructureConnectedPipes).kind(), Kind::eIntegerGeneral);
  EXPECT_FALSE(typeOf(Attr::kStructureConnectedPipes).variant());
  EXPECT_FALSE(typeOf(Attr::kStructureHGLJunction).isReadOnly());
  // Read-only has been set explicitly here, to false. That differs from a type on which it was
  // never set, so both questions are asked.
  EXPECT_TRUE(typeOf(Attr::kStructureHGLJunction).isReadOnlySet());
  // The runoff coefficient lies above 0 up to 1.
  const PnAttributeTypeInfo::Range* range = typeOf(Attr::kStructureCatchmentRunoffCoefficient).range();
  ASSERT_NE(range, nullptr);
  // The upper limit belongs to the range and the lower one does not: 1.0 is admitted, 0.0 is
  // refused.
  EXPECT_TRUE(range->admits(1.0));
  EXPECT_FALSE(range->admits(1.5));
  EXPECT_FALSE(range->admits(0.0));
  // Each of the four connected-pipe lengths has a distance type of its own.
  const PnAttributeTypeInfo* first = registry().getTypeInfo(Attr::kConnectedPipe2DLengthC2C);
  for (const std::uint32_t id : {Attr::kConnectedPipe2DLengthC2C, Attr::kConnectedPipe3DLengthC2C,
                                 Attr::kConnectedPipe2DLengthToInsightEdges, Attr::kConnectedPipe3DLengthToInsightEdges}) {
    EXPECT_EQ(typeOf(id).kind(), Kind::eDistance);
    EXPECT_TRUE(typeOf(id).hasDescriptionModule());
    // The types name a module for their description but carry the resource number 0.
    EXPECT_EQ(typeOf(id).descriptionResource(), 0);
    // The first id is left out of the comparison, since it would be compared with itself. The
    // other three must each differ from it as objects, not merely in content.
    if (id != Attr::kConnectedPipe2DLengthC2C) {
      EXPECT_NE(registry().getTypeInfo(id), first);
    }
  }
  EXPECT_EQ(typeOf(Attr::kStructureNameTemplate).numberingClassCode(), 293u);
  EXPECT_EQ(typeOf(Attr::kStructureNameTemplate).classFilter(), PnDbStructure::desc());
}

TEST(StructureAttributeSchema, TheBypassTargetShowsItsNullTextAndOtherwiseTheNamedObject) {
  // The cast gives null for a type of another class, so the assertion below also proves which
  // class was registered.
  const auto* info = PnAttributeTypeInfoObjectIdCustomNull::cast(registry().getTypeInfo(PnStructureAttr::kBypassTarget));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->editCode(), 6);
  EXPECT_EQ(info->groupCode(), 0x0FE8u);
  EXPECT_TRUE(info->picksWithinDrawing());
  EXPECT_TRUE(info->showsNullText());
  EXPECT_EQ(info->classFilter(), PnDbStructure::desc());
  std::wstring text;
  // The text comes back twice, as the result and in the argument. The result is compared with the
  // module string, and the argument is checked to be filled.
  EXPECT_EQ(info->formatValue(text, OxDbObjectId::kNull, 0), std::wstring(loadModuleString(6625)));
  EXPECT_FALSE(text.empty());
  // A clone keeps its own copy of the null text.
  std::unique_ptr<PnAttributeTypeInfoObjectIdCustomNull> copy(
      static_cast<PnAttributeTypeInfoObjectIdCustomNull*>(info->clone()));
  // The clone is a separate object owned by the caller, so its null text must equal the original's
  // without depending on it.
  EXPECT_EQ(copy->nullText(), info->nullText());
}

// Showing a named object needs a real structure in a drawing, which the plain schema tests do
// without.
class StructureNamedTarget : public pntest::StructureDrawing {};

TEST_F(StructureNamedTarget, ASetBypassTargetShowsAsTheBaseShowsObjectIds) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId target = addStructureTo(network, L"MH 7", 10.0);
  const auto* info = PnAttributeTypeInfoObjectIdCustomNull::cast(registry().getTypeInfo(PnStructureAttr::kBypassTarget));
  ASSERT_NE(info, nullptr);
  std::wstring shown;
  std::wstring base;
  info->formatValue(shown, target, 0);
  // The qualified call goes past the override to the base's own formatting, so the two results can
  // be compared for the same id.
  info->PnAttributeTypeInfoObjectId::formatValue(base, target, 0);
  EXPECT_EQ(shown, base);
  // The name is checked as well, since two empty texts would also be equal.
  EXPECT_EQ(shown, L"MH 7");
}

TEST(StructureAttributeSchema, TheExposedListHasTwentySixIdsFromTheNameHandleToTheInletLocation) {
  PnvUInt32List ids;
  PnDbStructure::getExposedAttributeIds(ids);
  // The positions read below exist only if the count holds, so a different count ends the test
  // here.
  ASSERT_EQ(ids.count(), 26);
  EXPECT_EQ(ids.getAt(0), Attr::kObjectNameHandle);
  EXPECT_EQ(ids.getAt(9), Attr::kStationText);
  EXPECT_EQ(ids.getAt(25), PnStructureAttr::kInletLocation);
}

TEST(StructureAttributeSchema, TheListAttributesAreKnownToTheConnectedPipeCodeByTheirIndices) {
  for (const std::uint32_t id : {Attr::kNetworkStructureAllPipes, Attr::kStructurePipeInvertElevationList,
                                 Attr::kStructurePipeOppositeStructureNameList})
    EXPECT_TRUE(PnStructureAttributeRules::isConnectedPipeListIndex(id & 0x7FF)) << std::hex << id;
  // The mask keeps the low 11 bits, the index within the id: 0x1905D124 gives 0x124. The rim
  // elevation's index must not be taken for that of a list.
  EXPECT_FALSE(PnStructureAttributeRules::isConnectedPipeListIndex(Attr::kStructureRimElevation & 0x7FF));
}

// --- The filtered part-data ids and the merged records. ------------------------------------------

namespace {

// Two structure part-type records and a shape record in the process-wide caches (which
// the part configuration has filled already), for one test; merged records made before
// are set aside, and the caches are put back as they were.
class StructureRecordCaches : public pntest::StructureDrawing {
protected:
  // The order matters. Merged records are set aside first, because an existing one would be
  // answered again without the new fields. The sizes are taken next, and the test's records are
  // added last, so that TearDown can cut the caches back to those sizes.
  void SetUp() override {
    StructureDrawing::SetUp();
    types = PnPartConfigCache::getPartTypeRecords(PnDomain::eStructure);
    shapes = PnPartConfigCache::getShapeRecords(PnDomain::eStructure);
    setAsideMerged(*types, keptTypes);
    setAsideMerged(*shapes, keptShapes);
    typeCount = types->size();
    shapeCount = shapes->size();
    addRecord(*types, PnPartTypeId::eStructJunction, {field(L"StructHeight", 0, 2.0), field(L"WallThickness", 7, 0.1)});
    // WallThickness with index 7 is in this record too, with 0.2 in place of 0.1, so that merging
    // has a duplicate to settle.
    addRecord(*types, PnPartTypeId::eStructInletOutlet,
              {field(L"WallThickness", 7, 0.2), field(L"StructDiameter", 0, 1.2)});
    addRecord(*shapes, 1, {field(L"StructInnerDiameter", 0, 1.0)});
  }
  void TearDown() override {
    // Cutting back to the old size drops the test's records together with any merged record made
    // behind them. The merged records set aside earlier are then appended again.
    types->resize(typeCount);
    shapes->resize(shapeCount);
    for (auto& record : keptTypes) types->push_back(std::move(record));
    for (auto& record : keptShapes) shapes->push_back(std::move(record));
    StructureDrawing::TearDown();
  }
  static void setAsideMerged(PnPartConfigCache::RecordCache& cache, PnPartConfigCache::RecordCache& kept) {
    for (auto it = cache.begin(); it != cache.end();)
      if ((*it)->getShapeTag() == static_cast<std::uint32_t>(PnNetworkUtils::kMergedRecordTag)) {
        // The record is moved out before its place is erased, or it would be destroyed along with
        // it.
        kept.push_back(std::move(*it));
        // Erasing invalidates the iterator, so the loop goes on from the one returned and steps
        // forward only when nothing was removed.
        it = cache.erase(it);
      } else {
        ++it;
      }
  }
  static PnDataField field(const wchar_t* context, int index, double value) {
    PnDataField made = pntest::makeReal(context, index, value);
    return made;
  }
  // The id is put together from the context, the index and the type double, the same three things
  // that tell the test's fields apart.
  static std::uint32_t idOf(const wchar_t* context, int index) {
    return PnNetworkUtils::makePartDataAttributeId(PnNetworkPartEnumMapMgr::getContextId(context), index,
                                                   PnDataType::eDouble);
  }
  // A list of initial values gives out constant elements, so each field is copied to the heap for
  // the record.
  static void addRecord(PnPartConfigCache::RecordCache& cache, int tag, std::initializer_list<PnDataField> fields) {
    auto record = std::make_unique<PnDataRecord>();
    record->setShapeTag(static_cast<std::uint32_t>(tag));
    for (const PnDataField& made : fields) record->appendField(new PnDataField(made));
    cache.push_back(std::move(record));
  }
  // A null argument leaves its filter out altogether, while an empty text passes a filter with an
  // empty value. The two cases are different, and the tests use both.
  std::vector<std::uint32_t> filtered(const wchar_t* type, const wchar_t* shape, bool& result) {
    std::map<std::uint32_t, PnAttribute> filters;
    if (type != nullptr) {
      PnAttribute value(Attr::kNetworkStructureTypeFilter);
      value.setText(type);
      filters.emplace(value.id(), value);
    }
    if (shape != nullptr) {
      PnAttribute value(Attr::kNetworkStructureShapeFilter);
      value.setText(shape);
      filters.emplace(value.id(), value);
    }
    const OxDbObjectId network = addNetwork(L"Storm");
    const OxDbObjectId id = addStructureTo(network, L"S", 10.0);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    std::vector<std::uint32_t> ids;
    // Success comes back through the reference and the ids as the return value, because a failed
    // filter can still leave ids to look at.
    result = PnDbStructure::collectFilteredPartDataIds(*structure, ids, filters);
    return ids;
  }
  static bool holds(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // These point at the shared caches and own nothing. The two caches below hold the records set
  // aside for the length of a test.
  PnPartConfigCache::RecordCache* types = nullptr;
  PnPartConfigCache::RecordCache* shapes = nullptr;
  PnPartConfigCache::RecordCache keptTypes;
  PnPartConfigCache::RecordCache keptShapes;
  std::size_t typeCount = 0;
  std::size_t shapeCount = 0;
};

}  // namespace

TEST_F(StructureRecordCaches, TheMergedRecordIsMadeOnceHoldsEachFieldOnceAndOtherDomainsHaveNone) {
  PnDataRecord* merged = PnNetworkUtils::getDomainMergedRecord(PnDomain::eStructure);
  ASSERT_NE(merged, nullptr);
  // The second call must return the same pointer, which shows that the record is kept and not
  // built again.
  EXPECT_EQ(PnNetworkUtils::getDomainMergedRecord(PnDomain::eStructure), merged);
  // The tag is stored unsigned, so the negative number is converted before the comparison.
  EXPECT_EQ(merged->getShapeTag(), static_cast<std::uint32_t>(-100));
  // The merged record lives at the end of the type cache, which also owns it. The pointer is
  // therefore good only until TearDown cuts the cache back.
  EXPECT_EQ(types->back().get(), merged);
  // A field in two records is there once, with the first record's value.
  PnDataField* wall = nullptr;
  ASSERT_TRUE(merged->findFieldByTypeAndIndex(PnContextId::eWallThickness, 7, wall));
  // The junction's record was added before the inlet-outlet one, so its 0.1 stays and the later
  // 0.2 is passed over.
  EXPECT_EQ(wall->getDoubleValue(), 0.1);
  EXPECT_EQ(std::count_if(merged->fields().begin(), merged->fields().end(),
                          [](const PnDataField* f) { return f->getContextId() == PnContextId::eWallThickness && f->getIndex() == 7; }),
            1);
  // A domain without such records answers null and not an empty record, so callers have to check
  // for it.
  EXPECT_EQ(PnNetworkUtils::getDomainMergedRecord(3), nullptr);
  EXPECT_EQ(PnNetworkUtils::getMergedRecord(3), nullptr);
  PnDataRecord* shape = PnNetworkUtils::getMergedRecord(PnDomain::eStructure);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(PnNetworkUtils::getMergedRecord(PnDomain::eStructure), shape);
}

TEST_F(StructureRecordCaches, AllInAnyCaseAndAnUnknownPartTypeAppendTheMergedFieldsAndSucceed) {
  bool result = false;
  const std::vector<std::uint32_t> all = filtered(L"<all>", nullptr, result);
  EXPECT_TRUE(result);
  EXPECT_TRUE(holds(all, idOf(L"StructHeight", 0)));
  EXPECT_TRUE(holds(all, idOf(L"StructDiameter", 0)));
  // The merged record does hold this field, yet its id is left out of the result. Being merged is
  // not enough to be listed.
  EXPECT_FALSE(holds(all, idOf(L"WallThickness", 7)));
  // The inner diameter stands in a shape record, and the type filter does not reach those.
  EXPECT_FALSE(holds(all, idOf(L"StructInnerDiameter", 0)));
  const std::vector<std::uint32_t> unknown = filtered(L"No Such Part Type", nullptr, result);
  EXPECT_TRUE(result);
  // An unknown part type falls back to the whole merged list. The comparison covers the order too.
  EXPECT_EQ(unknown, all);
  const std::vector<std::uint32_t> shape = filtered(nullptr, L"<ALL>", result);
  EXPECT_TRUE(result);
  EXPECT_TRUE(holds(shape, idOf(L"StructInnerDiameter", 0)));
  // Filters with empty text list nothing, and they still count as a success.
  EXPECT_TRUE(filtered(L"", L"", result).empty());
  EXPECT_TRUE(result);
}

TEST_F(StructureRecordCaches, AVocabularyIdOfZeroFailsItsFilterAndKeepsWhatCameBefore) {
  bool result = false;
  // The result of each filter by itself is taken first, as the measure for the mixed calls below.
  const std::vector<std::uint32_t> types = filtered(L"<All>", nullptr, result);
  const std::vector<std::uint32_t> shapes = filtered(nullptr, L"<All>", result);
  const std::wstring undefinedType(PnNetworkPartEnumMapMgr::getPartTypeName(0));
  const std::wstring undefinedShape(PnNetworkPartEnumMapMgr::getBoundingShapeName(0));
  // An empty name would turn the filter into the empty case, which succeeds, and the failures
  // expected below could not occur.
  ASSERT_FALSE(undefinedType.empty());
  ASSERT_FALSE(undefinedShape.empty());
  result = true;
  // The type filter's ids must survive although the shape filter fails. The overall result is
  // false all the same.
  EXPECT_EQ(filtered(L"<All>", undefinedShape.c_str(), result), types);
  EXPECT_FALSE(result);
  result = true;
  // With the failing filter on the other side, the shape ids are still listed in full. One failed
  // filter does not take away what the other one finds.
  EXPECT_EQ(filtered(undefinedType.c_str(), L"<All>", result), shapes);
  EXPECT_FALSE(result);
}

TEST_F(StructureRecordCaches, TheLandModuleCollectsTheClassIdsThroughItsHook) {
  // The hook is fetched from the land module's table by its signature and its key, the way a
  // caller that does not know the structure class would reach it.
  const auto collect = PnLandHooks::instance().first<PnLandClassAttributeIdsHook>(PnLandHook::kAllFilterAttributes);
  ASSERT_NE(collect, nullptr);
  OxDbHostApplicationServices* services = oxdbHostApplicationServices();
  OxDbDatabase* before = services->workingDatabase();
  // The hook is given nothing but the list to fill, so the drawing it reads has to be made the
  // working one first. The previous one is kept for putting back.
  services->setWorkingDatabase(&db);
  PnvUInt32List none;
  collect(&none);
  // Without the class record in the drawing nothing is listed; with it, the class's ids.
  EXPECT_TRUE(none.isEmpty());
  // Obtaining the record creates it in the drawing if it is not there, and that is the one thing
  // changed between the two calls.
  ASSERT_NE(PnvClassRecords::obtain(&db, PnDbStructure::desc()), nullptr);
  PnvUInt32List ids;
  collect(&ids);
  // The working drawing is put back before the last checks, since those need nothing but the
  // collected list.
  services->setWorkingDatabase(before);
  EXPECT_TRUE(ids.contains(Attr::kStructureRimElevation));
  EXPECT_TRUE(ids.contains(Attr::kNetworkStructureAllPipes));
}
