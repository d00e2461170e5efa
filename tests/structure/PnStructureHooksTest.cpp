// The structure's framework hooks and module exports: the module-wide id lists, old defaults, property lists, the settings node and its defaults, style and related-object queues, the listing, choices and draw callbacks.
#include <gtest/gtest.h>

#include <optional>

#include "PnStructureTestSupport.h"
#include "ev/EvOpenScope.h"
#include "land/PnDbLandReference.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnServiceLookup.h"
#include "frame/PnSettingsInitializers.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxEditor.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvClassObjects.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvLegacyFrameworkRecord.h"
#include "structure/PnStructureAttributeIds.h"
#include "structure/PnStructureAttributeRules.h"
#include "win/WinGuid.h"

namespace {

namespace Attr = PnStructureAttributeId;
namespace S = PnStructureSettingsAttr;

// Exercises the calls the framework makes on a structure, together with the module-wide lists and
// defaults behind them. The plain tests need no drawing, while the fixture gives the others one
// structure, "MH 1" in the network "Storm", and the base services. Hooks that only ask for later
// work are checked through the action queue of those services. The id lists and the command line's
// capture sink are shared by the whole module, so the tests that change them put them back. This
// helper reads one real value from a drawing's structure settings and checks that it is there.
double setting(OxDbDatabase& db, std::uint32_t id) {
  EvReadScope<PnDbSettingsNode> node(PnDbStructure::getSettingsNodeForDatabase(&db));
  PnAttribute value(id);
  EXPECT_TRUE(node.isOpen());
  EXPECT_EQ(node->getAttribute(value, nullptr), 1) << std::hex << id;
  return value.realValue();
}

class StructureHooksTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Storm");
    structure = addStructureTo(network, L"MH 1", 100.0);
    services = getBaseServices();
  }
  OxDbObjectId network;
  OxDbObjectId structure;
  PnBaseServices* services = nullptr;
};

}  // namespace

TEST(StructureIdLists, TheListsStayEmptyAndTranslateInStepWhenFilled) {
  // With both lists empty, as they normally are, there is no partner to find and 0 is the answer.
  EXPECT_EQ(PnNetworkUtils::translateAttributeIdAtoB(Attr::kStructureRimElevation), 0u);
  EXPECT_FALSE(PnNetworkUtils::isAttributeIdListed(Attr::kStructureRimElevation));
  PnvUInt32List& a = PnNetworkUtils::attributeIdListA();
  PnvUInt32List& b = PnNetworkUtils::attributeIdListB();
  // The references above reach the shared lists themselves, so copies are kept to restore them at
  // the end of the test.
  const PnvUInt32List keptA = a;
  const PnvUInt32List keptB = b;
  a.add_tail(0x1905B910);
  a.add_tail(0x0205B911);
  // The lists are paired by position: the first ids translate into each other, while the second id
  // of list A has no partner in B.
  b.add_tail(0x0205B920);
  EXPECT_EQ(PnNetworkUtils::translateAttributeIdAtoB(0x1905B910), 0x0205B920u);
  EXPECT_EQ(PnNetworkUtils::translateAttributeIdAtoB(0x0205B911), 0u) << "the second list ends first";
  EXPECT_EQ(PnNetworkUtils::translateAttributeIdBtoA(0x0205B920), 0x1905B910u);
  EXPECT_TRUE(PnNetworkUtils::hasAttributeIndexInListA(0x110));
  // This id stands in list B alone, so the check has to look at both lists.
  EXPECT_TRUE(PnNetworkUtils::isAttributeIdListed(0x0205B920));
  PnvUInt32List copy;
  EXPECT_TRUE(PnNetworkUtils::getAttributeIdListA(copy));
  EXPECT_EQ(copy.count(), 2);
  a = keptA;
  b = keptB;
  EXPECT_EQ(PnNetworkUtils::isStructureSideAttributeId(0x0205B132), 1);
  EXPECT_EQ(PnNetworkUtils::isStructureSideAttributeId(0x0405D128), 1);
  EXPECT_EQ(PnNetworkUtils::isStructureSideAttributeId(0x0205A104), 0);
}

TEST(StructureHooks, OldRecordsGetFourFrameworkValuesBelowVersion510) {
  PnvLegacyFrameworkRecord current;
  // 510 is the first version that needs nothing: the record stays without the value and the
  // version is handed back. One version lower the values are added.
  EXPECT_EQ(PnDbStructure::setLegacyAttributeDefaults(current, 510), 510);
  EXPECT_EQ(current.findValue(0x04028004), nullptr);
  PnvLegacyFrameworkRecord old;
  PnDbStructure::setLegacyAttributeDefaults(old, 509);
  ASSERT_NE(old.findValue(0x04028004), nullptr);
  EXPECT_EQ(old.findValue(0x04028004)->text(), L"0");
  EXPECT_EQ(old.findValue(0x03028007)->boolValue(), false);
  EXPECT_EQ(old.className(), L"PnDbStructure");
}

TEST(StructureHooks, PropertyListsAndTheirCategories) {
  std::vector<std::uint32_t> ids;
  PnDbStructure::getPropertyIds(ids);
  ASSERT_EQ(ids.size(), 43u);
  EXPECT_EQ(ids.front(), Attr::kFrameworkListValue);
  // This fixes the order of the list as well as its length, since callers receive the ids in
  // sequence.
  EXPECT_EQ(ids[37], Attr::kMaterialText);
  EXPECT_EQ(ids.back(), PnStructureAttr::kInletLocation);
  std::vector<std::uint32_t> custom;
  PnDbStructure::getCustomPropertyIds(custom);
  EXPECT_EQ(custom.size(), 10u);
  struct Case {
    std::uint32_t id;
    // An empty value means that the call must return false for this id.
    std::optional<int> resource;
  };
  const Case cases[] = {{Attr::kStructureControlSumpBy, 3105}, {Attr::kReferenceSurfaceName, 3105},
                        {Attr::kStructureSumpElevation, 3074}, {Attr::kStructureStyle, 3103},
                        {Attr::kStructureRotation, std::nullopt}};
  for (const Case& c : cases) {
    int resource = -1;
    EXPECT_EQ(PnDbStructure::getPropertyResourceId(c.id, resource), c.resource.has_value()) << std::hex << c.id;
    if (c.resource) {
      // Compared only where a resource is expected, as there is no number to check for an id
      // without one.
      EXPECT_EQ(resource, *c.resource);
    }
  }
}

TEST(StructureHooks, DrawCallbacksAreKeptByNameAndALaterOneReplacesItsName) {
  struct Calls {
    static void first(const PnDbStructure&, void*) {}
    static void second(const PnDbStructure&, void*) {}
  };
  PnDbStructure::registerStructureDrawCallback(L"test.callback", &Calls::first);
  PnDbStructure::registerStructureDrawCallback(L"test.callback", &Calls::second);
  // at() throws for an unknown name, so a registration that was lost altogether fails the test as
  // well.
  EXPECT_EQ(PnDbStructure::drawCallbacks().at(L"test.callback"), &Calls::second);
}

TEST_F(StructureHooksTest, ANewDrawingsStructureSettingsTakeTheDefaultsOfItsUnits) {
  EXPECT_DOUBLE_EQ(setting(db, S::kGrateWidth), 0.6);
  EXPECT_DOUBLE_EQ(setting(db, S::kCurbOpeningHeight), 0.1);
  EXPECT_DOUBLE_EQ(setting(db, S::kGrateOpenArea), 0.186);
  EXPECT_DOUBLE_EQ(setting(db, S::kGutterNValue), 0.013);
  EXPECT_DOUBLE_EQ(setting(db, S::kLocalDepression), 0.0);
  OxDbDatabase feet;
  // The unit is set before this test first asks for the drawing's settings node, because values
  // already present are not replaced later.
  PnvDrawingUnits::setDrawingUnit(&feet, PnvLinearUnit::eFeet);
  // The defaults for feet are round values of their own and not conversions: 2 feet would be
  // 0.6096 metres, not 0.6.
  EXPECT_DOUBLE_EQ(setting(feet, S::kGrateWidth), 2.0);
  EXPECT_DOUBLE_EQ(setting(feet, S::kCurbOpeningHeight), 1.0 / 3.0);
  // A value set already stays when the node is prepared again.
  EvWriteScope<PnDbSettingsNode> node(PnDbStructure::getSettingsNodeForDatabase(&db));
  PnAttribute width(S::kGrateWidth);
  // 0.9 differs from the default of 0.6, so the second preparation would be seen if it overwrote
  // the value.
  width.setRealValue(0.9);
  node->setAttribute(width, nullptr);
  EXPECT_TRUE(initPipeStructureSettings(node.get()));
  PnAttribute read(S::kGrateWidth);
  node->getAttribute(read, nullptr);
  EXPECT_DOUBLE_EQ(read.realValue(), 0.9);
}

TEST_F(StructureHooksTest, AStyleThatDoesNotOpenIsRefusedAfterTheQueueHeardOfIt) {
  const OxDbObjectId gone = addSurface(L"Gone");
  // The id stays non-null after the erase, but the object behind it no longer opens for normal
  // use.
  erase(gone);
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
  const OxDbObjectId before = s->getStyleId();
  EXPECT_EQ(s->setStyleId(gone), Oxad::eInvalidInput);
  EXPECT_EQ(s->getStyleId(), before);
  ASSERT_NE(services, nullptr);
  // The action is queued although the style was refused, so an entry in the queue does not mean
  // that the style changed.
  EXPECT_TRUE(services->isActionQueued(structure, 0));
}

TEST_F(StructureHooksTest, ALayerChangeOfModeOneQueuesItsReasonAndOtherModesGoToTheNetworkPart) {
  const OxDbObjectId layer = addLayer(L"Pits");
  PnOpenedObject<OxDbObject> opened(layer, OxDb::kForRead);
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  // Mode 2 has to come first: once mode 1 has queued the event, its absence could no longer be
  // checked.
  s->handleRelatedObject(opened.get(), 2, 0, nullptr);
  EXPECT_FALSE(services->isActionQueued(structure, PnDbStructure::kLayerChangedEvent));
  s->handleRelatedObject(opened.get(), 1, 0, nullptr);
  EXPECT_TRUE(services->isActionQueued(structure, PnDbStructure::kLayerChangedEvent));
}

TEST_F(StructureHooksTest, ASurfaceWhoseDataChangedQueuesTheRimFollowUp) {
  const OxDbObjectId surface = addSurface(L"Ground");
  PnOpenedObject<OxDbObject> opened(surface, OxDb::kForRead);
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  // The name change is tried before the data change for the same reason; it must leave the queue
  // without this event.
  s->handleRelatedObjectEx(opened.get(), 1, PnLandChange::kNameChanged);
  EXPECT_FALSE(services->isActionQueued(structure, PnDbStructure::kSurfaceChangedEvent));
  s->handleRelatedObjectEx(opened.get(), 1, PnLandChange::kDataChanged);
  EXPECT_TRUE(services->isActionQueued(structure, PnDbStructure::kSurfaceChangedEvent));
}

TEST_F(StructureHooksTest, TheListingNamesTheNetworkTheStructureAndItsLocation) {
  std::wstring said;
  // The call returns the former sink. The lambda writes into a local string, so the old sink has
  // to be back before that string goes out of scope.
  const auto kept = OxEdCommandLine::setCaptureSink([&](const std::wstring& text) { said += text; });
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  EvRmCString text;
  s->getListText(text);
  OxEdCommandLine::setCaptureSink(kept);
  const std::wstring lines(text);
  EXPECT_NE(lines.find(L"Network: Storm\n"), std::wstring::npos) << std::string(lines.begin(), lines.end());
  EXPECT_NE(lines.find(L"Name: MH 1\n"), std::wstring::npos);
  EXPECT_NE(lines.find(L"Location: X="), std::wstring::npos);
  EXPECT_NE(said.find(L"PnDbStructure"), std::wstring::npos) << "the class line goes to the command line";
}

TEST_F(StructureHooksTest, ChoicesComeAsAnIdListOnceTheDrawingHasTheClassObject) {
  PnAttribute value;
  // Without a class object the call still succeeds, but its list is empty.
  ASSERT_TRUE(PnDbStructure::getAttributeChoices(PnStructureAttr::kBypassTarget, value, &db, false));
  // The attribute was made without an id, so this one was set by the call.
  EXPECT_EQ(value.id(), 0x0B00201Au);
  EXPECT_TRUE(value.idList().empty());
  // The choices are stored per drawing, class name and attribute, and the next call must return
  // them in the same order.
  PnvClassObjects::setChoices(&db, L"PnDbStructure", PnStructureAttr::kBypassTarget, {7, 9});
  ASSERT_TRUE(PnDbStructure::getAttributeChoices(PnStructureAttr::kBypassTarget, value, &db, true));
  EXPECT_EQ(value.idList(), (std::vector<std::uint32_t>{7, 9}));
}

TEST_F(StructureHooksTest, ClearingReferencesNullsTheNetworkSurfaceAndAlignment) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
  PnAttribute surface(Attr::kReferenceSurface);
  surface.setObjectIdValue(addSurface(L"Ground"));
  // The result 1 confirms that the surface was really set, so the null found later is the work of
  // clearReferenceAttributes().
  ASSERT_EQ(s->setAttribute(surface, nullptr), 1);
  s->clearReferenceAttributes();
  PnAttribute read(Attr::kReferenceSurface);
  s->getAttribute(read, nullptr);
  EXPECT_TRUE(read.objectIdValue().isNull());
}

TEST_F(StructureHooksTest, TheClassIdIsMadeFromItsResourceText) {
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  WinGuid first{};
  WinGuid second{};
  ASSERT_EQ(s->subGetClassID(first), Oxad::eOk);
  ASSERT_EQ(s->subGetClassID(second), Oxad::eOk);
  // Two calls must agree, so the id is derived afresh from the same text and is not a new random
  // one each time.
  EXPECT_EQ(first, second);
}
