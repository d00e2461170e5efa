// PnDrawingUpkeepTest.cpp — the per-drawing passes (upgrade, outline repair), the drawing clean-up and the catalog-tree callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "ev/EvPlanOutline.h"
#include "frame/PnCatalogDefinitionTree.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkApp.h"
#include "frame/PnNetworkModule.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnPipeNetworkSettings.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandObjectLists.h"
#include "network/PnNetworkTestSupport.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbMemoryFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbProxyObject.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "partslist/PnDbPartPropertyMappings.h"
#include "pnv/PnvDrawingSettings.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

// Drives the passes that bring an opened drawing up to date, each on a small drawing built in
// memory: moving old mappings, refreshing the reference names of parts, and rebuilding structure
// outlines, then the callback that walks the catalog definition tree. The tests build an outdated
// state, run one pass, and compare object ids, names, statuses or revision counters. Several steer
// a pass through state that outlives the test: the frame callback slots, the version last read,
// the land list source and the host's working database. Each such change has to be undone, or
// later tests would run under it.
constexpr std::uint32_t kLegacyMappings = 0x1005C18F;
constexpr std::uint32_t kMappedValue = 0x0205B101;

using frametest::SlotsRestored;

// --- The clean-up: legacy part property mappings move below the settings. ----------------

class DrawingCleanUp : public pntest::NetworkDrawing {
protected:
  void SetUp() override {
    NetworkDrawing::SetUp();
    // The inherited SetUp has to come first, since the node is made in its drawing. A fatal
    // failure here makes the test framework skip the test body.
    settings = PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", true);
    ASSERT_FALSE(settings.isNull());
  }
  // A mappings object of the old placement: in the named objects dictionary (under its
  // entry, or only owned by it) and named by the settings attribute.
  OxDbObjectId addLegacyMappings(bool withEntry) {
    auto* mappings = new PnDbPartPropertyMappings;
    PnAttribute value(kMappedValue);
    value.setRealValue(2.5);
    // The catalog and family names are what the test later looks for in the copy, to tell a real
    // copy from a new, empty object.
    mappings->setMappingsFor(L"CAT", {{L"FAM", {{kMappedValue, value}}}});
    OxDbObjectId id;
    // Both branches make the dictionary the owner; they differ in whether a key leads to the
    // object. The clean-up erases the old object in the first case and leaves it in the second.
    if (withEntry) {
      PnOpenedObject<OxDbDictionary> named(db.namedObjectsDictionaryId(), OxDb::kForWrite);
      EXPECT_EQ(named->setAt(L"PN_PART_PROPERTY_MAPPINGS", mappings, id), Oxad::eOk);
    } else {
      EXPECT_EQ(db.addOxDbObject(id, mappings, db.namedObjectsDictionaryId()), Oxad::eOk);
    }
    mappings->close();
    PnOpenedObject<PnDbTreeNode> node(settings, OxDb::kForWrite);
    PnAttribute reference(kLegacyMappings);
    reference.setObjectIdValue(id);
    node->setAttribute(reference, nullptr);
    return id;
  }
  OxDbObjectId namedMappings() {
    PnOpenedObject<PnDbTreeNode> node(settings, OxDb::kForRead);
    PnAttribute reference(kLegacyMappings);
    // A null id stands for both a settings node that does not open and one without the attribute.
    return node && node->getAttribute(reference, nullptr) != 0 ? reference.objectIdValue() : OxDbObjectId();
  }
  bool hasEntry(const OxDbObjectId& id) {
    PnOpenedObject<OxDbDictionary> named(db.namedObjectsDictionaryId(), OxDb::kForRead);
    std::wstring key;
    // Searches by id rather than by key, so an entry left under another name would be found as
    // well.
    return named->nameAt(id, key) == Oxad::eOk;
  }
  static void cleanUp(OxDbDatabase* drawing) { getNetworkServices()->cleanUpDrawing(drawing); }

  OxDbObjectId settings;
};

TEST_F(DrawingCleanUp, TheLegacyMappingsAreCopiedBelowTheMappingsNodeAndTheOldObjectGoesWithItsEntry) {
  struct Case {
    const char* what;
    bool withEntry;
    // The undo state before the clean-up, which must be the same after it.
    bool recordingUndo;
  };
  for (const Case& c : {Case{"with its entry", true, true}, Case{"without entry", false, false}}) {
    SCOPED_TRACE(c.what);
    const OxDbObjectId old = addLegacyMappings(c.withEntry);
    // The call takes the opposite sense: a case that records undo passes false.
    db.disableUndoRecording(!c.recordingUndo);
    cleanUp(&db);
    EXPECT_EQ(db.undoRecording(), c.recordingUndo);
    // Recording goes back on for the edits below and for the next case, whichever state this case
    // used.
    db.disableUndoRecording(false);

    const OxDbObjectId container = PnDbPartPropertyMappings::getContainerNodeId(settings, false);
    const OxDbObjectId copy = namedMappings();
    // Fatal, because with an unchanged attribute the checks below would look at the old object and
    // take it for the copy.
    ASSERT_NE(copy, old);
    PnOpenedObject<PnDbPartPropertyMappings> moved(copy, OxDb::kForRead);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->ownerId(), container);
    EXPECT_TRUE(moved->hasMappings(L"CAT", L"FAM")) << "the copy carries the mappings";
    EXPECT_FALSE(hasEntry(old));
    EXPECT_EQ(old.isErased(), c.withEntry) << "the old object goes only with its entry";
    // The next case starts without a copy below the node.
    moved->close();
    PnOpenedObject<PnDbTreeNode> node(container, OxDb::kForWrite);
    // Just the copy is removed; the container node stays, so the second case runs with the node
    // already in place.
    ASSERT_EQ(node->removeChild(copy), Oxad::eOk);
  }
}

TEST_F(DrawingCleanUp, WithoutSettingsOrLegacyAttributeOrOnARerunNothingChanges) {
  // A null drawing has to be accepted; returning at all is the whole check.
  cleanUp(nullptr);
  // The object count shows whether a pass added anything, be it a container node or a copy.
  const std::size_t bare = db.numObjects();
  cleanUp(&db);
  EXPECT_EQ(db.numObjects(), bare) << "settings without the attribute";

  OxDbDatabase without;
  const std::size_t empty = without.numObjects();
  cleanUp(&without);
  EXPECT_EQ(without.numObjects(), empty) << "no settings node";

  addLegacyMappings(true);
  cleanUp(&db);
  const OxDbObjectId copy = namedMappings();
  const std::size_t after = db.numObjects();
  // The attribute now names an object below the container, so this run must neither copy it again
  // nor point the attribute elsewhere.
  cleanUp(&db);
  EXPECT_EQ(db.numObjects(), after) << "the mappings lie below the node already";
  EXPECT_EQ(namedMappings(), copy);
}

TEST_F(DrawingCleanUp, ThePipeNetworkSettingsLookupMakesNoNode) {
  OxDbDatabase fresh;
  // Starts as a valid id, so that the null result proves the lookup clears its output when the
  // drawing has no settings.
  OxDbObjectId id = settings;
  getPipeNetworkSettingsId(id, &fresh);
  EXPECT_TRUE(id.isNull());
  OxDbHostApplicationServices* host = oxdbHostApplicationServices();
  OxDbDatabase* before = host->workingDatabase();
  host->setWorkingDatabase(&db);
  // With a null drawing the lookup falls back to the host's working database. The id is null from
  // the call above, so a match can come from this call alone.
  getPipeNetworkSettingsId(id, nullptr);
  host->setWorkingDatabase(before);
  EXPECT_EQ(id, settings);
}

// --- The upgrade pass: reference names of parts of old networks. ---------------------------

class DrawingUpgrade : public pntest::NetworkDrawing {
protected:
  // Reading a network records its version for the whole module; this read replaces the 533 or 534
  // a test left behind.
  void TearDown() override { readNetworkAt(1214); }
  // Writes an empty network and reads it back, for the sake of the version that the read records
  // and upgradeDrawing consults. Writer and reader get the same version, so that they agree on the
  // layout.
  static void readNetworkAt(std::int16_t version) {
    PnImpNetwork source;
    PnImpNetwork read;
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    ASSERT_EQ(source.vexOutFields(&filer, version), Oxad::eOk);
    // Takes the filer back to its start; without it the read would begin behind the data just
    // written.
    filer.reset();
    ASSERT_EQ(read.vexInFields(&filer, version), Oxad::eOk);
  }
  static void refer(const OxDbObjectId& part, std::uint32_t attribute, const OxDbObjectId& landObject,
                    const wchar_t* staleName) {
    PnOpenedObject<PnDbNetworkPart> opened(part, OxDb::kForWrite);
    PnAttribute reference(attribute);
    reference.setObjectIdValue(landObject);
    opened->setAttribute(reference, nullptr);
    // Attribute 0x1005C10C goes with the surface name; the other one used here, 0x1005C10D, goes
    // with the alignment name.
    if (attribute == 0x1005C10C) opened->setReferenceSurfaceName(staleName);
    else opened->setReferenceAlignmentName(staleName);
  }
  struct Names {
    std::wstring surface;
    std::wstring alignment;
    // Part of the comparison, so that a write which stores the same names again still counts as a
    // change.
    std::uint64_t revision;
    bool operator==(const Names&) const = default;
  };
  static Names namesOf(const OxDbObjectId& part) {
    PnOpenedObject<PnDbNetworkPart> opened(part, OxDb::kForRead);
    return Names{std::wstring(opened->getReferenceSurfaceName()), std::wstring(opened->getReferenceAlignmentName()),
                 opened->revision()};
  }
  static void upgrade(OxDbDatabase* drawing) { getNetworkApp()->upgradeDrawing(drawing); }
};

TEST_F(DrawingUpgrade, PartsOfNetworksReadBefore534TakeTheNamesOfTheLandObjectsTheyReference) {
  const OxDbObjectId ground = addSurface(L"Ground");
  const OxDbObjectId main = addAlignment(L"Main");
  const OxDbObjectId a = addNetwork(L"A");
  // Parts are spread over two networks, so a pass that stopped after the first would leave P2 with
  // its stale name.
  const OxDbObjectId b = addNetwork(L"B");
  const OxDbObjectId onGround = addStructureTo(a, L"S1", 10.0);
  const OxDbObjectId alongMain = addPipeTo(a, L"P1");
  const OxDbObjectId unknown = addPipeTo(b, L"P2");
  const OxDbObjectId current = addStructureTo(b, L"S2", 8.0);
  refer(onGround, 0x1005C10C, ground, L"Stale");
  refer(alongMain, 0x1005C10D, main, L"Stale");
  refer(unknown, 0x1005C10C, alongMain, L"Stale");  // not a land object
  refer(current, 0x1005C10D, main, L"Main");
  const Names untouched = namesOf(current);

  // 534 is the first version the pass leaves alone, and 533 below is the last one it upgrades.
  readNetworkAt(534);
  const std::vector<OxDbObjectId> parts{onGround, alongMain, unknown, current};
  std::vector<Names> before;
  for (const OxDbObjectId& part : parts) before.push_back(namesOf(part));
  upgrade(&db);
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(namesOf(parts[i]), before[i]) << "534: no part changes";

  readNetworkAt(533);
  upgrade(&db);
  EXPECT_EQ(namesOf(onGround).surface, L"Ground");
  EXPECT_EQ(namesOf(alongMain).alignment, L"Main");
  EXPECT_EQ(namesOf(unknown).surface, L"") << "an id in neither list";
  // S2 already carries the name Main, so the pass must skip it: an equal revision shows that it
  // was not written.
  EXPECT_EQ(namesOf(current), untouched) << "an equal name is not written";
}

TEST_F(DrawingUpgrade, TheVersionIsComparedSigned) {
  const OxDbObjectId ground = addSurface(L"Ground");
  const OxDbObjectId part = addStructureTo(addNetwork(L"A"), L"S1", 10.0);
  refer(part, 0x1005C10C, ground, L"Stale");
  const SlotsRestored restore;
  // 0xFFFF is -1 as a signed 16-bit number and so lies below 534. Compared unsigned it would be
  // 65535, and the stale name would stay.
  pnFrameCallbacks().lastReadVersion = [] { return std::uint16_t{0xFFFF}; };
  upgrade(&db);
  EXPECT_EQ(namesOf(part).surface, L"Ground");
}

// A land module that lists the surface "Ground" a second time, among the alignments and
// under another name, and the alignment "Main" a second time among the surfaces.
std::vector<PnLandObjectLists::Entry> g_surfaces;
std::vector<PnLandObjectLists::Entry> g_alignments;
// A plain function, since its address is what setSource is given; it cannot carry captured data,
// so the lists are globals.
std::vector<PnLandObjectLists::Entry> listedTwice(OxDbDatabase*, bool alignments) {
  return alignments ? g_alignments : g_surfaces;
}

TEST_F(DrawingUpgrade, AnIdInBothLandListsTakesTheNameOfTheSurfaceList) {
  const OxDbObjectId ground = addSurface(L"Ground");
  const OxDbObjectId main = addAlignment(L"Main");
  g_surfaces = {{L"Ground", ground}, {L"Main as a surface", main}};
  g_alignments = {{L"Main", main}, {L"Ground as an alignment", ground}};
  const OxDbObjectId network = addNetwork(L"A");
  const OxDbObjectId onGround = addStructureTo(network, L"S1", 10.0);
  const OxDbObjectId alongGround = addPipeTo(network, L"P1");
  const OxDbObjectId alongMain = addPipeTo(network, L"P2");
  refer(onGround, 0x1005C10C, ground, L"Stale");
  refer(alongGround, 0x1005C10D, ground, L"Stale");
  refer(alongMain, 0x1005C10D, main, L"Stale");
  // setSource hands back the source it replaces, which is put back right after the upgrade.
  const PnLandObjectLists::Source drawings = PnLandObjectLists::setSource(&listedTwice);
  readNetworkAt(533);
  upgrade(&db);
  PnLandObjectLists::setSource(drawings);
  EXPECT_EQ(namesOf(onGround).surface, L"Ground");
  // P1 refers to the surface through the alignment attribute. The name still comes from the
  // surface list, so the kind of reference does not decide which list wins.
  EXPECT_EQ(namesOf(alongGround).alignment, L"Ground") << "the surface list's name, though listed as an alignment";
  EXPECT_EQ(namesOf(alongMain).alignment, L"Main as a surface");
}

// --- The outline repair. -------------------------------------------------------------------

class OutlineRepair : public pntest::NetworkDrawing {
protected:
  OxDbObjectId addStyle(int planOption, bool symbolBlock) {
    auto* style = new PnDbStructureStyle;
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, style, db.namedObjectsDictionaryId()), Oxad::eOk);
    EXPECT_TRUE(PnStyleOptionTable::setInt(*style, PnStructureStyleOption::kPlanViewOptions, planOption));
    if (symbolBlock) {
      PnAttribute block(PnStructureStyleOption::kPlanSymbolBlockId);
      // Any id that is not null will do here. Without the attribute the style has no symbol block,
      // and the repair leaves the symbol alone.
      block.setObjectIdValue(db.modelSpaceId());
      style->setAttribute(block, nullptr);
    }
    style->close();
    return id;
  }
  static std::unique_ptr<EvPlanOutline> outline(bool usable) {
    auto made = std::make_unique<EvPlanOutline>();
    // An unusable outline is an object with nothing in it, not a null pointer; the missing body
    // below is the null case.
    if (usable) made->addRectangle(2.0, 2.0, 0.0, OxGePoint2d(0, 0));
    return made;
  }
  OxDbObjectId addStructureWith(const OxDbObjectId& style, bool bodyPresent, bool symbolUsable) {
    const OxDbObjectId id = addStructure({0, 0, 10}, 0.0, 10.0, 8.0);
    PnOpenedObject<PnDbStructure> structure(id, OxDb::kForWrite);
    structure->setStyleId(style);
    // The outlines are set last, after the structure is built and styled, so that the repair finds
    // exactly this pair.
    PnImpStructure::cast(structure->implementation())
        ->setOutlines(bodyPresent ? outline(true) : nullptr, outline(symbolUsable));
    return id;
  }
};

// Collects the rebuilt ids in call order. It is a global because the replacement callback is a
// plain function pointer and cannot capture.
std::vector<OxDbObjectId> g_rebuilt;

TEST_F(OutlineRepair, OnlyStructuresWithAMissingBodyOrAnUnusableSymbolTheirStyleShowsAreRebuilt) {
  struct Case {
    const char* what;
    bool bodyPresent;
    bool symbolUsable;
    bool styled;
    int planOption;
    bool symbolBlock;
    bool repaired;
  };
  // Rows two to five each change one condition of the first row (option, block, style or symbol),
  // and each change alone is enough to prevent the rebuild. In the last row a missing body forces
  // it without a style.
  const Case cases[] = {
      {"unusable symbol shown with its block", true, false, true, 1, true, true},
      {"plan option 2", true, false, true, 2, true, false},
      {"no symbol block", true, false, true, 1, false, false},
      {"no style", true, false, false, 1, true, false},
      {"both outlines usable", true, true, true, 1, true, false},
      {"body missing, no style", false, true, false, 0, false, true},
  };
  const SlotsRestored restore;
  // Static, so that the lambda can use it without a capture. It is assigned separately because a
  // static initializer would run just once, even if the test is repeated.
  static Oxad::ErrorStatus (*real)(const OxDbObjectId&) = nullptr;
  real = restore.saved().captureOutlines;
  ASSERT_NE(real, nullptr);
  pnFrameCallbacks().captureOutlines = [](const OxDbObjectId& id) {
    g_rebuilt.push_back(id);
    // The real function still runs after the id is noted, so the repair does its full work.
    return real(id);
  };
  std::vector<OxDbObjectId> expected;
  std::vector<std::pair<OxDbObjectId, std::uint64_t>> untouched;
  for (const Case& c : cases) {
    const OxDbObjectId style = c.styled ? addStyle(c.planOption, c.symbolBlock) : OxDbObjectId();
    const OxDbObjectId id = addStructureWith(style, c.bodyPresent, c.symbolUsable);
    PnOpenedObject<OxDbObject> opened(id, OxDb::kForRead);
    // Filled in the order of creation; the comparison below therefore also fixes the order in
    // which structures are rebuilt.
    if (c.repaired) expected.push_back(id);
    else untouched.emplace_back(id, opened->revision());
  }
  // Drops ids recorded while the structures were being built, leaving those of the repair itself.
  g_rebuilt.clear();
  getNetworkApp()->repairStructureOutlines(&db);
  EXPECT_EQ(g_rebuilt, expected);
  for (const auto& [id, revision] : untouched) {
    PnOpenedObject<OxDbObject> opened(id, OxDb::kForRead);
    EXPECT_EQ(opened->revision(), revision) << "no write opening without need";
  }
}

// --- The catalog-definition tree callback. -------------------------------------------------

// A tree node that counts its typed openings: each asks its class while the node is open
// for read.
class CountedNode : public PnDbTreeNode {
public:
  OxRxClass* isA() const override {
    // A class query on a node that is not open for read is not counted, so queries made outside an
    // opening do not distort the number.
    if (isReadEnabled()) ++m_typedReads;
    return PnDbTreeNode::isA();
  }
  int typedReads() const { return m_typedReads; }

private:
  // Mutable because isA is const and still has to count.
  mutable int m_typedReads = 0;
};

TEST(PnCatalogDefinitionTree, EachChildIsOpenedForReadAndClosedAgain) {
  OxDbDatabase db;
  const OxDbObjectId definition = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  std::vector<CountedNode*> children;
  {
    PnOpenedObject<PnDbTreeNode> node(definition, OxDb::kForWrite);
    for (int i = 0; i < 3; ++i) {
      // The raw pointers are kept to read the counters later; that works while the database
      // holding the nodes is alive, to the end of the test.
      children.push_back(new CountedNode);
      OxDbObjectId id;
      ASSERT_EQ(node->addChild(id, children.back()), Oxad::eOk);
    }
  }
  // Adding the children may already have raised the counters, so the test compares differences
  // instead of totals.
  std::vector<int> before;
  for (const CountedNode* child : children) before.push_back(child->typedReads());
  int status = -1;
  loadCatalogDefinitionTree(&status, &db);
  ASSERT_EQ(status, Oxad::eOk);
  for (std::size_t i = 0; i < children.size(); ++i) {
    // One opening by the walk that lists the child, one by the callback.
    EXPECT_EQ(children[i]->typedReads() - before[i], 2) << i;
    EXPECT_FALSE(children[i]->isReadEnabled()) << i;
  }
}

TEST(PnCatalogDefinitionTree, TheStatusTellsWhetherTheDefinitionOpenedAsATreeNode) {
  int status = -1;
  loadCatalogDefinitionTree(&status, nullptr);
  EXPECT_EQ(status, Oxad::eInvalidInput);
  OxDbDatabase db;
  // Both calls are expected to give the same status, so it is reset; otherwise the first answer
  // could pass for the second.
  status = -1;
  loadCatalogDefinitionTree(&status, &db);
  EXPECT_EQ(status, Oxad::eInvalidInput) << "no catalog definition";
  // The callback must look the definition up without creating it. Passing false keeps this check
  // from making one itself.
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull()) << "none made";

  const OxDbObjectId definition = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  OxDbObjectId child;
  {
    PnOpenedObject<PnDbTreeNode> node(definition, OxDb::kForWrite);
    ASSERT_EQ(node->addChild(child, new PnDbTreeNode), Oxad::eOk);
  }
  loadCatalogDefinitionTree(&status, &db);
  EXPECT_EQ(status, Oxad::eOk);
  PnOpenedObject<OxDbObject> opened(child, OxDb::kForRead);
  EXPECT_FALSE(opened->isWriteEnabled());

  // The definition's id naming objects of another class: the open status.
  const SlotsRestored restore;
  // Static, so that the callback below, a plain function without captures, can read the id each
  // case sets.
  static OxDbObjectId answer;
  pnFrameCallbacks().getCatalogDefId = [](OxDbDatabase*, bool) { return answer; };
  struct Case {
    const char* what;
    OxDbObjectId id;
    Oxad::ErrorStatus status;
  };
  auto* proxy = new OxDbProxyObject;
  OxDbObjectId proxyId;
  ASSERT_EQ(db.addOxDbObject(proxyId, proxy, db.namedObjectsDictionaryId()), Oxad::eOk);
  proxy->close();
  for (const Case& c : {Case{"a layer", db.layerZeroId(), Oxad::eNotThatKindOfClass},
                        Case{"a proxy", proxyId, Oxad::eWasProxy}}) {
    SCOPED_TRACE(c.what);
    // The slot now hands this id to the callback in place of the real definition; the opening
    // fails, and its status must come through unchanged.
    answer = c.id;
    loadCatalogDefinitionTree(&status, &db);
    EXPECT_EQ(status, c.status);
  }
}

}  // namespace
