// The network's attributes: computed values, the locked copy's writable ones, the lists, the defaults, the schema.
#include <gtest/gtest.h>

#include "PnNetworkTestSupport.h"
#include "ev/EvReferenceCollector.h"
#include "network/PnNetworkAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvLayerRecords.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSwitches.h"

namespace {

namespace Attr = PnNetworkAttribute;
using Network = PnDbNetwork;

// Stores and reads network attributes through the opened object and checks what the network
// computes, refuses, defaults or lists. The helpers build an attribute with an id, and where
// needed a kind or an object id, then open the network just for one read or write. The answer
// comes back in two parts, a status of 1 or 0 and the value in the attribute, and the two can
// differ. Drawing-wide state changes the answers: the reference switches, the lock, the layer
// records and the drawing settings, so the order in which a test sets them matters.
class NetworkAttributesTest : public pntest::NetworkDrawing {
protected:
  // The kind asks for the form of the answer. The same reference can be read as an object id or,
  // with a string kind, as text.
  static PnAttribute ofKind(std::uint32_t id, std::uint32_t kind) {
    PnAttribute attribute = PnAttribute::forKind(kind);
    attribute.setId(id);
    return attribute;
  }
  static PnAttribute idValue(std::uint32_t id, const OxDbObjectId& value) {
    PnAttribute attribute(id);
    attribute.setObjectIdValue(value);
    return attribute;
  }
  // The attribute goes both ways: it brings the id and perhaps a kind, and takes the value. The
  // context is an untyped pointer, so the compiler cannot check that it is what the attribute
  // expects; the counter text needs a PnvNameTemplateContext.
  static int read(const OxDbObjectId& network, PnAttribute& attribute, void* context = nullptr) {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    return opened->getAttribute(attribute, context);
  }
  // A result of 1 means the value was taken and 0 that it was refused, as for the parts list of a
  // locked copy.
  static int write(const OxDbObjectId& network, const PnAttribute& attribute) {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    return opened->setAttribute(attribute, nullptr);
  }
};

TEST_F(NetworkAttributesTest, ComputedAttributesAnswerWithoutStoredValues) {
  const OxDbObjectId network = addNetwork(L"Storm");
  PnAttribute isNetwork(Attr::kIsNetworkObject);
  EXPECT_EQ(read(network, isNetwork), 1);
  EXPECT_TRUE(isNetwork.boolValue());

  PnAttribute name(Attr::kNetworkName);
  EXPECT_EQ(read(network, name), 1);
  EXPECT_EQ(std::wstring(name.text()), L"Storm");
  // The status is still 1 for a kind that cannot hold the name. It says that the attribute was
  // recognised, not that a value came back.
  PnAttribute asPoint = ofKind(Attr::kNetworkName, 0x08);
  EXPECT_EQ(read(network, asPoint), 1);
  EXPECT_TRUE(asPoint.text().empty()) << "a point kind gets no value";
}

TEST_F(NetworkAttributesTest, TheReferencesReadAsNullWhileTheBaseModuleSuppressesThem) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId surface = addSurface(L"Ground");
  // A real surface is stored and read back first, so the null further down can come only from the
  // suppression and not from a missing value.
  ASSERT_EQ(write(network, idValue(Attr::kReferenceSurface, surface)), 1);
  PnAttribute stored(Attr::kReferenceSurface);
  EXPECT_EQ(read(network, stored), 1);
  EXPECT_EQ(stored.objectIdValue(), surface);
  // The scope object lasts to the end of the test, so both reads below run under it. The stored
  // surface is not touched; only the answer changes.
  const PnvReferenceSwitches::SuppressScope suppress;
  PnAttribute suppressed(Attr::kReferenceSurface);
  EXPECT_EQ(read(network, suppressed), 1);
  EXPECT_TRUE(suppressed.objectIdValue().isNull());
  // The text form must be empty too, or a suppressed reference would still show through its name.
  PnAttribute asText = ofKind(Attr::kReferenceSurface, PnAttribute::eString);
  EXPECT_EQ(read(network, asText), 1);
  EXPECT_TRUE(asText.text().empty());
}

TEST_F(NetworkAttributesTest, TheCounterTextExpandsTheTemplateOfTheContext) {
  const OxDbObjectId network = addNetwork(L"Storm");
  // The context pairs the template with the id of the attribute it belongs to. Here
  // <[NetworkName]> becomes Storm and <[Next Counter]> becomes 1, which gives "Align - Storm - 1".
  PnvNameTemplateContext context{L"Align - <[NetworkName]> - <[Next Counter]>", Attr::kAlignFromNetworkNameTemplate};
  PnAttribute text = ofKind(Attr::kTemplateCounterText, PnAttribute::eString);
  EXPECT_EQ(read(network, text, &context), 1);
  EXPECT_EQ(std::wstring(text.text()), L"Align - Storm - 1");
  // Network templates count apart from alignment templates.
  context = {L"N<[Next Counter]>", Attr::kNameTemplate};
  EXPECT_EQ(read(network, text, &context), 1);
  // With one shared counter moved on by the first expansion, this would read N2.
  EXPECT_EQ(std::wstring(text.text()), L"N1");
  // A template that does not expand falls through to the stored values (none here).
  context = {L"broken <[Next Counter", Attr::kNameTemplate};
  // The field has no closing bracket. A new attribute is used so that the N1 from the read above
  // cannot be taken for an answer.
  PnAttribute broken = ofKind(Attr::kTemplateCounterText, PnAttribute::eString);
  EXPECT_EQ(read(network, broken, &context), 0);
}

TEST_F(NetworkAttributesTest, ALockedCopyRefusesThePartsListYetRefreshesItsDependencyAndTakesLabelStyles) {
  const OxDbObjectId network = addNetwork(L"Shared");
  const OxDbObjectId partsList = addPart();
  const OxDbObjectId otherList = addPart();
  const OxDbObjectId style = addPart();
  // The parts list has to be stored before the lock, because the same write is refused afterwards.
  ASSERT_EQ(write(network, idValue(Attr::kPartList, partsList)), 1);
  // The parts list loses the network among its dependents (an edit of the list).
  {
    PnOpenedObject<OxDbObject> list(partsList, OxDb::kForWrite);
    list->removePersistentReactor(network);
  }
  ASSERT_TRUE(PnvReferenceLock::setLocked(network, true));
  // The refusal leaves the value alone but not without effect: the dependency on the list already
  // stored is set up again, as the reactor check below shows.
  EXPECT_EQ(write(network, idValue(Attr::kPartList, otherList)), 0);
  PnAttribute kept(Attr::kPartList);
  read(network, kept);
  EXPECT_EQ(kept.objectIdValue(), partsList);
  {
    PnOpenedObject<OxDbObject> list(partsList, OxDb::kForRead);
    // The reactor was taken away by hand above, so finding it here means it was added again since.
    EXPECT_TRUE(list->hasPersistentReactor(network)) << "the dependency hook ran";
  }
  // The lock works attribute by attribute: label styles can still be set on the copy, while the
  // target object is refused like the parts list.
  EXPECT_EQ(write(network, idValue(Attr::kPipePlanLabelStyle, style)), 1);
  EXPECT_EQ(write(network, idValue(Attr::kCrossingPipeProfileLabelStyle, style)), 1);
  EXPECT_EQ(write(network, idValue(Attr::kTargetObject, style)), 0);
}

TEST_F(NetworkAttributesTest, TheTwoAttributesOfIndex8DAreIndependent) {
  const OxDbObjectId network = addNetwork(L"Storm");
  PnAttribute utility(Attr::kNetworkUtilityType);
  utility.setIntValue(2);
  const OxDbObjectId style = addPart();
  ASSERT_EQ(write(network, utility), 1);
  // The style is written after the utility type and both are read after that. If the two were
  // stored under one shared index, the style would overwrite the 2.
  ASSERT_EQ(write(network, idValue(Attr::kCrossingPipeProfileLabelStyle, style)), 1);
  PnAttribute readUtility(Attr::kNetworkUtilityType);
  PnAttribute readStyle(Attr::kCrossingPipeProfileLabelStyle);
  read(network, readUtility);
  read(network, readStyle);
  EXPECT_EQ(readUtility.intValue(), 2);
  EXPECT_EQ(readStyle.objectIdValue(), style);
}

TEST_F(NetworkAttributesTest, DefaultsWithoutLayerRecordsPutEveryGroupOnLayerZero) {
  const OxDbObjectId network = addNetwork(L"Storm");
  // A style is set first, so the null found later shows that setDefaults clears existing styles
  // and does not just fill in missing ones.
  ASSERT_EQ(write(network, idValue(Attr::kPipePlanLabelStyle, addPart())), 1);
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    ASSERT_EQ(opened->setDefaults(), Oxad::eOk);
  }
  for (const std::uint32_t group : {Attr::kPipeLayer, Attr::kStructureLayer, Attr::kProfilePipeLayer,
                                    Attr::kProfileStructureLayer, Attr::kSectionNetworkLayer,
                                    Attr::kSectionPipeProjectionLayer, Attr::kSectionStructureProjectionLayer}) {
    // A layer group takes three ids in a row: the layer name, then an integer kind, then the
    // modifier text. Renumbering one of them breaks the arithmetic used here and in the next test.
    PnAttribute base(group);
    PnAttribute kind(group + 1);
    PnAttribute modifier(group + 2);
    EXPECT_EQ(read(network, base), 1) << std::hex << group;
    EXPECT_EQ(read(network, kind), 1);
    EXPECT_EQ(read(network, modifier), 1);
    EXPECT_EQ(std::wstring(base.text()), L"0");
    EXPECT_EQ(kind.intValue(), 0);
    EXPECT_TRUE(modifier.text().empty());
  }
  for (const std::uint32_t style : {Attr::kPipePlanLabelStyle, Attr::kPipeProfileLabelStyle,
                                    Attr::kStructurePlanLabelStyle, Attr::kStructureProfileLabelStyle}) {
    PnAttribute value(style);
    EXPECT_EQ(read(network, value), 1);
    EXPECT_TRUE(value.objectIdValue().isNull());
  }
  PnAttribute utility(Attr::kNetworkUtilityType);
  read(network, utility);
  // Without a drawing setting the utility type becomes 1; the next test puts a 2 in its place.
  EXPECT_EQ(utility.intValue(), 1);
}

TEST_F(NetworkAttributesTest, DefaultsTakeTheDrawingsLayerRecordsAndUtilityType) {
  // The records and the setting must be in the drawing before addNetwork, because this test never
  // calls setDefaults itself and the new network has to pick them up. The three values are layer
  // name, kind and modifier.
  PnvLayerRecords::set(&db, L"PnDbPipe", {L"C-STRM-PIPE", 2, L"-N"});
  PnvLayerRecords::set(&db, L"PnDbGraphProfileNetworkPart", {L"C-PROF", 1, L"X-"});
  PnvDrawingSettings::setInteger(&db, L"PnPipeNetwork", Attr::kNetworkUtilityType, 2);
  const OxDbObjectId network = addNetwork(L"Storm");
  PnAttribute pipeLayer(Attr::kPipeLayer);
  PnAttribute pipeKind(Attr::kPipeLayer + 1);
  PnAttribute profileStructure(Attr::kProfileStructureLayer);
  PnAttribute structureLayer(Attr::kStructureLayer);
  PnAttribute utility(Attr::kNetworkUtilityType);
  for (PnAttribute* attribute : {&pipeLayer, &pipeKind, &profileStructure, &structureLayer, &utility})
    read(network, *attribute);
  EXPECT_EQ(std::wstring(pipeLayer.text()), L"C-STRM-PIPE");
  EXPECT_EQ(pipeKind.intValue(), 2);
  EXPECT_EQ(std::wstring(profileStructure.text()), L"C-PROF") << "both profile groups from one record";
  // No record was set for structures, so this group falls back to layer 0 while the pipe and
  // profile groups take theirs.
  EXPECT_EQ(std::wstring(structureLayer.text()), L"0");
  EXPECT_EQ(utility.intValue(), 2);
}

TEST_F(NetworkAttributesTest, TheListsAddThePartListsAndTheTemplateFields) {
  const OxDbObjectId network = addNetwork(L"Storm");
  PnOpenedObject<Network> opened(network, OxDb::kForRead);
  std::vector<std::uint32_t> ids;
  opened->listAttributeIds(ids);
  // Guards the index arithmetic below, which would wrap around on a shorter list.
  ASSERT_GE(ids.size(), 2u);
  EXPECT_EQ(ids[ids.size() - 2], Attr::kStructureList);
  EXPECT_EQ(ids.back(), Attr::kPipeList);
  EXPECT_NE(std::find(ids.begin(), ids.end(), PnCommonAttribute::kName), ids.end()) << "the stored name";

  std::vector<std::uint32_t> fields;
  // The template text is empty, so the attribute id alone decides which fields are offered. The
  // network's name is offered for alignment templates but not for the network's own name template.
  opened->listTemplateFields({L"", Attr::kAlignFromNetworkNameTemplate}, fields);
  ASSERT_GE(fields.size(), 2u);
  EXPECT_EQ(fields[fields.size() - 2], Attr::kNetworkName);
  EXPECT_EQ(fields.back(), Attr::kTemplateCounterText);
  // Emptied so that the kNetworkName found above cannot linger and spoil the last check.
  fields.clear();
  opened->listTemplateFields({L"", Attr::kNameTemplate}, fields);
  EXPECT_EQ(fields.back(), Attr::kTemplateCounterText);
  EXPECT_EQ(std::find(fields.begin(), fields.end(), Attr::kNetworkName), fields.end());
}

TEST_F(NetworkAttributesTest, TheSchemaNamesTheAttributesAndDescribesThemUnderTheNetworkCategory) {
  const PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  EXPECT_EQ(registry.findId(L"NetworkName"), Attr::kNetworkName);
  EXPECT_EQ(std::wstring(registry.getName(Attr::kPartCatalogPipeId)), L"PartCatalogPipeId");
  // Name and display name are separate entries and may differ, as here. Looking up an id goes by
  // the name, as with NetworkName above.
  EXPECT_EQ(std::wstring(registry.getDisplayName(Attr::kPartCatalogPipeId)), L"PipeCatalogId");
  EXPECT_FALSE(registry.getDisplayName(Attr::kNetworkName).empty());
  const PnAttributeTypeInfo* utility = registry.getTypeInfo(Attr::kNetworkUtilityType);
  ASSERT_NE(utility, nullptr);
  EXPECT_EQ(utility->category(), L"PnNetwork130");
  ASSERT_NE(utility->enumValues(), nullptr);
  EXPECT_EQ(utility->enumValues()->count(), 3);
  const PnAttributeTypeInfo* alignment = registry.getTypeInfo(Attr::kReferenceAlignment);
  ASSERT_NE(alignment, nullptr);
  EXPECT_EQ(alignment->descriptorOption(), 6);
  EXPECT_EQ(alignment->descriptorClass(), L"PnDbAlignment");
  // The settings without a name of their own are described only.
  EXPECT_TRUE(registry.getName(Attr::kSettingFlagA).empty());
  EXPECT_NE(registry.getTypeInfo(Attr::kSettingFlagA), nullptr);
}

TEST_F(NetworkAttributesTest, ClearingTheTargetObjectAndDependenciesOfTheLists) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId target = addPart();
  ASSERT_EQ(write(network, idValue(Attr::kTargetObject, target)), 1);
  {
    PnOpenedObject<Network> opened(network, OxDb::kForWrite);
    // The block closes the network again before the helper opens it for reading.
    ASSERT_EQ(opened->clearTargetObject(), Oxad::eOk);
  }
  PnAttribute cleared(Attr::kTargetObject);
  read(network, cleared);
  EXPECT_TRUE(cleared.objectIdValue().isNull());

  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 4.0);
  const OxDbObjectId partsList = addPart();
  write(network, idValue(Attr::kPartList, partsList));
  EvReferenceCollector collector;
  {
    PnOpenedObject<Network> opened(network, OxDb::kForRead);
    opened->collectDependencies(collector);
    // Structures are collected before pipes, although the pipe was added first. The parts list
    // goes under a different kind.
    EXPECT_EQ(collector.idsOf(EvReferenceCollector::kFirst), (std::vector<OxDbObjectId>{structure, pipe}));
    EXPECT_EQ(collector.idsOf(EvReferenceCollector::kThird), std::vector<OxDbObjectId>{partsList});
    // From here on the same open network reports nothing at all, not even its own parts. A second
    // collector is needed because the first already holds entries.
    const PnvReferenceSwitches::SuppressScope suppress;
    EvReferenceCollector none;
    opened->collectDependencies(none);
    EXPECT_TRUE(none.entries().empty());
  }
}

}  // namespace
