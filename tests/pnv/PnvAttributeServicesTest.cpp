// The base module's attribute services that part schemas use: name entries and order, kinds and settings, class queries, name handles, value texts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ox/OxDbDatabase.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvEnumValueList.h"
#include "pnv/PnvNameHandles.h"
#include "pnv/PnvValueFormatter.h"

namespace {

using Kind = PnAttributeTypeInfo::Kind;

// Ids of a block no class of the module uses.
constexpr std::uint32_t kFirst = 0x0205FE01;
// The test ids share 0x05FE in their middle bytes. Sorted as numbers they run kFirst, kThird,
// kSecond, because kSecond has the higher leading byte. That differs from the order in which the
// first test registers them, so a list sorted by id cannot pass for one in registration order.
constexpr std::uint32_t kSecond = 0x0405FE02;
constexpr std::uint32_t kThird = 0x0205FE03;

}  // namespace

// The registry remembers which of two calls brought a name: nameEntry gives 1 for registerName, 2
// for registerNameSecondEntry and 0 for an id without a name. The class queries further down
// depend on that distinction.
TEST(PnvAttributeServices, NamesComeThroughOneOfTwoEntriesAndKeepTheOrderOfTheirFirstRegistration) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  registry.registerName(kThird, L"TestThird", L"Third");
  registry.registerNameSecondEntry(kSecond, L"TestSecond", L"Second", false);
  registry.registerName(kFirst, L"TestFirst", L"First");
  // Registering kThird again changes its display name but must leave it at the front of the order.
  registry.registerName(kThird, L"TestThird", L"Third again");
  // nameOrder covers the whole shared registry, so only ids of the test block are kept before
  // comparing. For kThird, shifting 0x0205FE03 right by 8 gives 0x0205FE, and the mask leaves
  // 0x05FE.
  std::vector<std::uint32_t> order;
  for (const std::uint32_t id : registry.nameOrder())
    if (((id >> 8) & 0xFFFF) == 0x05FE) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{kThird, kSecond, kFirst}));
  EXPECT_EQ(registry.nameEntry(kSecond), 2);
  EXPECT_EQ(registry.nameEntry(kThird), 1);
  EXPECT_EQ(registry.nameEntry(0x0205FEFF), 0);
  EXPECT_EQ(registry.getDisplayName(kThird), L"Third again");
  EXPECT_FALSE(registry.getRegistrationFlag(kSecond));

  // A class query: every id of the block, or those listed by name and of the first entry.
  const OxRxClass* cls = PnAttributeTypeInfo::desc();
  PnvClassRecords::registerClassBlock(cls, 0x05FE);
  OxDbDatabase db;
  const PnvClassRecord* record = PnvClassRecords::obtain(&db, cls);
  ASSERT_NE(record, nullptr);
  // The 9 is there beforehand to show that the call appends: earlier contents stay in front, and
  // only the added ids are in id order.
  std::vector<std::uint32_t> all = {9};
  record->appendAttributeIds(all, PnvClassQuery{}, nullptr);
  EXPECT_EQ(all, (std::vector<std::uint32_t>{9, kFirst, kThird, kSecond})) << "in id order";
  std::vector<std::uint32_t> listed;
  // This query and the next both leave out kSecond, the one id of the block that came through the
  // second entry.
  record->appendAttributeIds(listed, PnvClassQuery{0, true, true}, nullptr);
  EXPECT_EQ(listed, (std::vector<std::uint32_t>{kFirst, kThird}));
  std::vector<std::uint32_t> firstEntry;
  record->appendAttributeIds(firstEntry, PnvClassQuery{0, false, false}, nullptr);
  EXPECT_EQ(firstEntry, (std::vector<std::uint32_t>{kFirst, kThird}));
  // The class records and the registry outlive this test, so the block and the ids are taken out
  // again. Removing an id must also take it out of the name order, which the last check confirms
  // for kFirst.
  PnvClassRecords::unregisterClass(cls);
  for (const std::uint32_t id : {kFirst, kSecond, kThird}) EXPECT_TRUE(registry.removeAttribute(id));
  EXPECT_EQ(std::count(registry.nameOrder().begin(), registry.nameOrder().end(), kFirst), 0);
}

TEST(PnvAttributeServices, TheBaseSchemaDescribesTheCommonAttributesOnce) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  registry.registerBaseSchema();
  ASSERT_NE(registry.getTypeInfo(0x0A001003), nullptr);
  EXPECT_EQ(registry.getName(0x0A001003), L"ObjectNameHandle");
  EXPECT_EQ(registry.getTypeInfo(0x02001068)->kind(), Kind::eStation);
  // Kept so that the last line can put the original display name back; other tests share this
  // registry.
  const EvRmCString shown = registry.getDisplayName(0x0400101E);
  registry.registerName(0x0400101E, L"NameCounterText", L"Own counter");
  registry.registerBaseSchema();
  EXPECT_EQ(registry.getDisplayName(0x0400101E), L"Own counter") << "a second run changes nothing";
  registry.registerName(0x0400101E, L"NameCounterText", shown);
}

TEST(PnvAttributeServices, KindsAreMadeWithTheirVariantAndSettingsRecordWhetherTheyWereSet) {
  // make takes a variant together with the kind, while the plain constructor used for side gives
  // none. hasVariant tells the two apart.
  const std::unique_ptr<PnAttributeTypeInfo> distance = PnAttributeTypeInfo::make(Kind::eDistance, true);
  EXPECT_TRUE(distance->hasVariant());
  EXPECT_TRUE(distance->variant());
  EXPECT_TRUE(distance->isRealKind());
  const PnAttributeTypeInfo side(Kind::eSide);
  EXPECT_FALSE(side.hasVariant());
  EXPECT_FALSE(side.isRealKind());
  EXPECT_FALSE(side.isReadOnlySet());
  EXPECT_FALSE(side.hasEditCode());

  PnAttributeTypeInfo info(Kind::eNameTemplate);
  // Setting false is still a setting: isReadOnlySet tells an explicit false from the untouched
  // state that side shows above.
  info.setReadOnly(false);
  EXPECT_TRUE(info.isReadOnlySet());
  info.setEditCode(6);
  EXPECT_EQ(info.editCode(), 6);
  info.setDisplayName(12);
  EXPECT_EQ(info.displayNameResource(), 12);
  EXPECT_FALSE(info.hasDisplayNameModule()) << "the resource manager's default module";
  info.setDescription(13, L"OtherModule");
  EXPECT_EQ(info.descriptionModule(), L"OtherModule");
  EXPECT_EQ(info.resourceIds()[1], 13);
  info.setClassFilter(PnAttributeTypeInfo::desc());
  info.setNumberingClassCode(294);
  // A clone has to carry the optional settings too; one forgotten in copying would silently fall
  // back to its default in every copy.
  const std::unique_ptr<OxRxObject> copy(info.clone());
  const auto* copied = PnAttributeTypeInfo::cast(copy.get());
  EXPECT_EQ(copied->classFilter(), PnAttributeTypeInfo::desc());
  EXPECT_EQ(copied->numberingClassCode(), 294u);
  EXPECT_EQ(copied->editCode(), 6);

  // The standard references: an index the table holds, or none.
  const PnvStandardReference& defaults = PnvAttributeRegistry::standardReference(31);
  EXPECT_EQ(defaults.index, 31);
  EXPECT_FALSE(defaults.allowsNull);
  EXPECT_TRUE(PnvAttributeRegistry::standardReference(32).allowsNull);
  // An index the table lacks gives a reference with index -1, not a failure, so a caller has to
  // test the index before using the rest.
  EXPECT_EQ(PnvAttributeRegistry::standardReference(5).index, -1);
  PnAttributeTypeInfo reference(Kind::eObjectReference);
  // Taking a standard reference stores its index, and the entry mode then reads as a list without
  // being set separately.
  reference.setStandardReference(defaults);
  EXPECT_EQ(reference.standardReference(), 31);
  EXPECT_EQ(reference.entryMode(), PnAttributeTypeInfo::kEntryList);

  // A derived station's line goes with its copies.
  PnAttributeTypeInfoDerivedStation station(0, true, OxDbObjectId::kNull);
  EXPECT_EQ(station.kind(), Kind::eStation);
  EXPECT_TRUE(station.variant());
  // The clone must be of the derived class as well. A copy made as the base type would lose the
  // line, and the cast below would give null.
  const std::unique_ptr<OxRxObject> stationCopy(station.clone());
  ASSERT_NE(PnAttributeTypeInfoDerivedStation::cast(stationCopy.get()), nullptr);
}

TEST(PnvAttributeServices, EnumerationValuesKeepTheOrderTheyWereAddedIn) {
  PnvEnumValueList values(L"Module");
  // Added out of numeric order, so a container sorted by value could not pass. Adding 3 again
  // changes its resource id from 103 to 999 and keeps it in second place.
  for (const int value : {2, 3, 4, 5, 1, 0}) values.addValue(value, 100 + value);
  values.addValue(3, 999);
  EXPECT_EQ(values.order(), (std::vector<int>{2, 3, 4, 5, 1, 0}));
  EXPECT_EQ(values.resourceIdOf(3), 999);
  const PnAttributeTypeInfo info(values);
  EXPECT_EQ(info.enumValues()->order(), values.order());
}

TEST(PnvAttributeServices, NameHandlesStandForTheirNames) {
  // One name gives the same handle each time, and different names give different ones. The value 0
  // is kept for the empty name, so a real name may never get it.
  const std::int32_t handle = PnvNameHandles::handleOf(L"MH-12");
  EXPECT_NE(handle, 0);
  EXPECT_EQ(PnvNameHandles::handleOf(L"MH-12"), handle);
  EXPECT_NE(PnvNameHandles::handleOf(L"MH-13"), handle);
  EXPECT_EQ(PnvNameHandles::handleOf(L""), 0);
  std::wstring name = L"untouched";
  // A negative number and one for which no handle was given out both report false and leave the
  // output as it was.
  EXPECT_FALSE(PnvNameHandles::nameOf(-4, name));
  EXPECT_FALSE(PnvNameHandles::nameOf(1 << 30, name));
  EXPECT_EQ(name, L"untouched");
  ASSERT_TRUE(PnvNameHandles::nameOf(handle, name));
  EXPECT_EQ(name, L"MH-12");
  // The attribute may hold its name in two forms: textOf looks an integer up as a handle and
  // returns a text as it stands.
  PnAttribute value(0x0A001003);
  value.setIntValue(handle);
  EXPECT_EQ(PnvNameHandles::textOf(value), L"MH-12");
  value.setText(L"Typed");
  EXPECT_EQ(PnvNameHandles::textOf(value), L"Typed");
}

TEST(PnvAttributeServices, ValuesAreShownByTheirKindUnlessTheSettingsNodeGivesAPrecision) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  constexpr std::uint32_t kSlope = 0x0205FE11;
  constexpr std::uint32_t kLength = 0x0205FE12;
  // Only type information is registered here, no names, because the kind alone decides how a value
  // is shown.
  registry.registerTypeInfo(kSlope, PnAttributeTypeInfo::make(Kind::eSlope, true));
  registry.registerTypeInfo(kLength, PnAttributeTypeInfo::make(Kind::eDistance, true));
  OxDbDatabase db;
  // A slope is stored as a ratio and shown in percent: 0.0125 times 100 gives 1.25.
  EXPECT_EQ(PnvValueFormatter::format(&db, L"PnPipe", kSlope, 0.0125), L"1.25%");
  EXPECT_EQ(PnvValueFormatter::format(&db, L"PnPipe", kLength, 48.75712), L"48.76");
  EXPECT_EQ(PnvValueFormatter::format(&db, L"PnPipe", 0x0205FE13, 1.0), L"1.000") << "an undescribed real";
  // The integer stored under the node and the attribute id is the number of decimals, so 0 turns
  // 48.75712 into 49. Without a drawing there is no such setting, and the two decimals of the
  // distance kind apply again.
  ASSERT_TRUE(PnvDrawingSettings::setInteger(&db, L"PnPipe", kLength, 0));
  EXPECT_EQ(PnvValueFormatter::format(&db, L"PnPipe", kLength, 48.75712), L"49");
  EXPECT_EQ(PnvValueFormatter::format(nullptr, L"PnPipe", kLength, 48.75712), L"48.76");
  // The markers count from 1 and take the texts in order. With two texts given, %3 stays as
  // written, and so does the percent sign that no digit follows.
  EXPECT_EQ(PnvValueFormatter::fillTemplate(L"%1 to %2 (%3) 100%", {L"A", L"B"}), L"A to B (%3) 100%");
  registry.removeAttribute(kSlope);
  registry.removeAttribute(kLength);
}

TEST(PnvAttributeServices, FeatureAnchorsAreBuiltForANamedPointAndFromADescription) {
  const OxDbObjectId none;
  PnvObjectPath path;
  // With an empty path the definition has neither owner nor location; what it does carry is its
  // kind and the code of the named point.
  const PnFeatureAnchorDefinition built =
      PnFeatureAnchorDefinition::makeFeatureAnchor(path, OxGeVector3d::kYAxis, 0x0800B633);
  std::uint32_t kind = 0;
  ASSERT_TRUE(built.getKind(kind));
  EXPECT_EQ(kind, PnFeatureAnchorDefinition::kFeatureAnchorKind);
  std::int32_t code = 0;
  ASSERT_TRUE(built.getInt(PnFeatureAnchorDefinition::kPointCodeId, code));
  // getInt hands out a signed value. 0x0800B633 fits into 31 bits, so the cast changes nothing and
  // only makes both sides of the comparison unsigned.
  EXPECT_EQ(static_cast<std::uint32_t>(code), 0x0800B633u);
  EXPECT_EQ(built.owner(), none);
  EXPECT_FALSE(built.hasLocation());

  PnFeatureAnchor description;
  description.setKind(0x5000);
  // A parameter is declared by its id first and given its value afterwards.
  description.declareParameter(PnFeatureAnchorDefinition::kParameterId);
  PnAttribute along(PnFeatureAnchorDefinition::kParameterId);
  along.setRealValue(0.75);
  description.setParameter(along);
  // Both the kind and the parameter value come from the description. 0.75 has an exact binary
  // form, so comparing without a tolerance is enough.
  const PnFeatureAnchorDefinition copied = PnFeatureAnchorDefinition::fromAnchor(description);
  double parameter = 0.0;
  ASSERT_TRUE(copied.getReal(PnFeatureAnchorDefinition::kParameterId, parameter));
  EXPECT_EQ(parameter, 0.75);
  ASSERT_TRUE(copied.getKind(kind));
  EXPECT_EQ(kind, 0x5000u);
}
