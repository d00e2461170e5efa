// PnNetworkEventReactorTest.cpp — the network event reactor: saves, opened drawings, inserts and deep clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "ev/EvDelegate.h"
#include "ev/EvDrawingTracker.h"
#include "ev/EvInsertFixUp.h"
#include "frame/PnCloneNaming.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkEventReactor.h"
#include "frame/PnNetworkServicesImp.h"
#include "frame/PnServiceLookup.h"
#include "network/PnNetworkTestSupport.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbMemoryFiler.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "pipe/PnDbPipeReactor.h"
#include "pnv/PnDbTreeNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSignatures.h"
#include "pnv/PnvReferenceState.h"
#include "profileview/PnProfilePartTestSupport.h"
#include "rules/PnDbPipeRules.h"
#include "structure/PnDbStructureReactor.h"
#include "win/ScratchFolder.h"

namespace {

// Attribute id under which a network's part names checksum is stored; storedChecksum() reads it
// back.
constexpr std::uint32_t kNamesChecksum = 0x1305C191;

// Answers null when there are no network services. The cast is unchecked and relies on the
// services object being a PnNetworkServicesImp.
PnNetworkEventReactor* reactor() {
  auto* services = static_cast<PnNetworkServicesImp*>(getNetworkServices());
  return services ? services->eventReactor() : nullptr;
}

using frametest::SlotsRestored;

class DrawingEvents : public pntest::NetworkDrawing {
protected:
  void SetUp() override {
    NetworkDrawing::SetUp();
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use reactor()
    // without a null check of their own.
    ASSERT_NE(reactor(), nullptr);
  }
  EvDrawingRecord* record() { return getNetworkServices()->getDrawingRecord(&db); }
  // A running total of brackets, not the number open now, so tests compare it before and after a
  // call. The depth of open brackets is bracketDepth().
  std::size_t bracketsOpened() { return EvDrawingTrackers::find(&db)->bracketsOpened(); }
  // Answers 0 both when the network does not open and when no checksum is stored. A test that
  // compares a stored checksum must therefore also show that the expected value is not 0.
  std::uint64_t storedChecksum(const OxDbObjectId& network) {
    PnOpenedObject<PnDbNetwork> opened(network, OxDb::kForRead);
    PnAttribute checksum(kNamesChecksum);
    if (!opened || opened->getAttribute(checksum, nullptr) == 0) return 0;
    return static_cast<std::uint64_t>(checksum.int64Value());
  }
  // The name stays empty if none is read.
  std::wstring nameOf(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> object(id, OxDb::kForRead);
    std::wstring name;
    IPnAttributeBin::readName(object.get(), name);
    return name;
  }
  // Clones one object within the drawing and looks its copy up in the map: the pair starts with
  // the source as key, and compute() fills in the value. EXPECT is used because ASSERT needs a
  // function that returns void; callers check the returned id for null themselves.
  OxDbObjectId cloneInModelSpace(const OxDbObjectId& id, OxDbIdMapping& map) {
    EXPECT_EQ(db.deepCloneObjects({id}, db.modelSpaceId(), map), Oxad::eOk);
    OxDbIdPair pair(id);
    EXPECT_TRUE(map.compute(pair));
    return pair.value();
  }
};

// --- Before a save. ------------------------------------------------------------------------

TEST_F(DrawingEvents, BeforeASaveTheDefinitionsNoPartUsesAreErasedAndTheCatalogDefinitionIsKept) {
  const OxDbObjectId a = addNetwork(L"A");
  const OxDbObjectId b = addNetwork(L"B");
  addPipeTo(a, L"P1");
  addPipeTo(a, L"P2");
  addPipeTo(b, L"P3");
  const OxDbObjectId used = pipeDefinition();
  const OxDbObjectId unused = addDefinition(L"Unused", {});
  // Shows that there is no catalog definition beforehand, so the same check after the save proves
  // that saving did not make one.
  ASSERT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull());

  ScratchFolder folder;
  // The save itself has to bring the reactor into play. Nothing in this test calls
  // purgeUnusedPartDefinitions(), unlike the tests below.
  ASSERT_EQ(db.saveAs(folder.path() / "saved.oxd"), Oxad::eOk);
  EXPECT_FALSE(used.isErased()) << "three parts of two networks use it";
  EXPECT_TRUE(unused.isErased());
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull()) << "the sync makes none";
}

TEST_F(DrawingEvents, BeforeASaveTheDrawingsCatalogDefinitionIsSynced) {
  const OxDbObjectId catalogDefinition = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  ASSERT_FALSE(catalogDefinition.isNull());
  // Holds the callback slots as they were and puts them back when the test ends, also on an early
  // return from an ASSERT.
  const SlotsRestored restore;
  static std::vector<OxDbObjectId> synced;
  synced.clear();
  // Static, like `synced`, because a lambda without captures can reach only statics. Statics
  // outlast the test run, which is why `synced` is cleared and `real` is assigned anew.
  static bool (*real)(const OxDbObjectId&) = nullptr;
  real = restore.saved().syncWithCatalog;
  ASSERT_NE(real, nullptr);
  // Records the id and then forwards to the real function, so the sync still takes place.
  pnFrameCallbacks().syncWithCatalog = [](const OxDbObjectId& id) {
    synced.push_back(id);
    return real(id);
  };
  reactor()->purgeUnusedPartDefinitions(&db);
  EXPECT_EQ(synced, std::vector<OxDbObjectId>{catalogDefinition});
}

// One unknown definition stops the whole purge, because the part might use any definition in the
// drawing. The drawing has one pipe that fails, one structure that reads normally and one
// definition without users; even that last one must survive.
TEST_F(DrawingEvents, APartWhoseDefinitionCannotBeReadKeepsEveryDefinition) {
  const OxDbObjectId network = addNetwork(L"N");
  const OxDbObjectId unreadable = addPipeTo(network, L"P1");
  const OxDbObjectId unused = addDefinition(L"Unused", {});
  const OxDbObjectId used = structureDefinition();
  addStructureTo(network, L"S1", 10.0);
  // The pipe stands for one held open elsewhere: its definition is not known.
  const SlotsRestored restore;
  static OxDbObjectId failing;
  failing = unreadable;
  static bool (*real)(const OxDbObjectId&, OxDbObjectId&) = nullptr;
  real = restore.saved().getPartDefId;
  pnFrameCallbacks().getPartDefId = [](const OxDbObjectId& part, OxDbObjectId& definition) {
    // For the failing pipe this answers false without touching `definition`; every other part goes
    // to the real function.
    return part != failing && real(part, definition);
  };
  reactor()->purgeUnusedPartDefinitions(&db);
  EXPECT_FALSE(unused.isErased());
  EXPECT_FALSE(used.isErased());
  EXPECT_FALSE(pipeDefinition().isErased()) << "the unreadable pipe's own definition";
}

// Three networks go through one call: an open one that must be stamped, a locked one, and one
// whose signature cannot be computed. The last two must come out unchanged.
TEST_F(DrawingEvents, WhileReferencesAreStampedEachUnlockedNetworkKeepsItsSignatureAndNamesChecksum) {
  const OxDbObjectId open = addNetwork(L"Open");
  addPipeTo(open, L"P1");
  addStructureTo(open, L"S1", 10.0);
  const OxDbObjectId locked = addNetwork(L"Locked");
  addPipeTo(locked, L"P2");
  ASSERT_TRUE(PnvReferenceLock::setLocked(locked, true));
  // A network whose fingerprints fail: its pipe list names a connector.
  const OxDbObjectId broken = addNetwork(L"Broken");
  addPipeTo(broken, L"P3");
  OxDbObjectId connector;
  ASSERT_EQ(PnDbNetworkPartConnector::createForPart(&db, addPart(), connector), Oxad::eOk);
  {
    PnOpenedObject<PnDbNetwork> opened(broken, OxDb::kForWrite);
    opened->addPipeId(connector);
  }
  // The stamping state is a precondition for everything below; the next test shows that nothing is
  // stamped in the idle state.
  ASSERT_EQ(PnvReferenceState::state(), PnvReferenceState::kStamping);
  const std::size_t brackets = bracketsOpened();
  // Signatures are kept by id for the session: what the kept ones had stays.
  const auto keptSignature = [](const OxDbObjectId& id) { return PnvReferenceSignatures::signatureOf(id); };
  const auto lockedBefore = keptSignature(locked);
  const auto brokenBefore = keptSignature(broken);

  reactor()->purgeUnusedPartDefinitions(&db);
  // The expected values are computed from the open network after the call and compared with what
  // the call left behind. This holds because stamping does not alter what the signature and the
  // checksum are computed from.
  std::uint64_t signature = 0;
  std::uint64_t checksum = 0;
  {
    PnOpenedObject<PnDbNetwork> network(open, OxDb::kForRead);
    ASSERT_EQ(network->computeSignature(0, signature), Oxad::eOk);
    ASSERT_EQ(network->getPartNamesChecksum(checksum), Oxad::eOk);
  }
  EXPECT_EQ(PnvReferenceSignatures::signatureOf(open), signature);
  EXPECT_EQ(storedChecksum(open), checksum);
  // Rules out a false match: storedChecksum() also answers 0 when nothing is stored.
  EXPECT_NE(checksum, 0u);
  EXPECT_EQ(keptSignature(locked), lockedBefore);
  EXPECT_EQ(keptSignature(broken), brokenBefore);
  for (const OxDbObjectId& kept : {locked, broken}) EXPECT_EQ(storedChecksum(kept), 0u);
  // The call opens exactly one bracket, although the drawing holds three networks.
  EXPECT_EQ(bracketsOpened(), brackets + 1);
}

TEST_F(DrawingEvents, WithoutStampingNoNetworkOpensForWriteBeforeASave) {
  const OxDbObjectId network = addNetwork(L"N");
  addPipeTo(network, L"P1");
  PnvReferenceState::setState(PnvReferenceState::kIdle);
  const std::size_t brackets = bracketsOpened();
  // No stamp is handed over, no checksum stored and no bracket opened.
  const auto signatureBefore = PnvReferenceSignatures::signatureOf(network);
  reactor()->purgeUnusedPartDefinitions(&db);
  // The state is shared beyond this test, so stamping is switched on again as soon as the call
  // returns, ahead of the checks.
  PnvReferenceState::setState(PnvReferenceState::kStamping);
  EXPECT_EQ(PnvReferenceSignatures::signatureOf(network), signatureBefore);
  EXPECT_EQ(storedChecksum(network), 0u);
  EXPECT_EQ(bracketsOpened(), brackets);
}

// --- A drawing opened. ---------------------------------------------------------------------

// Each stand-in logs its step, with "+" while the drawing's bracket is open.
std::vector<std::string> g_steps;
std::vector<OxDbObjectId> g_stepIds;
OxDbDatabase* g_stepDb = nullptr;
void logStep(const char* step) {
  // A drawing without a tracker is logged like one without an open bracket, with no "+".
  const EvDrawingTracker* tracker = EvDrawingTrackers::find(g_stepDb);
  g_steps.push_back(std::string(step) + (tracker && tracker->bracketDepth() > 0 ? "+" : ""));
}

class OpenedDrawing : public DrawingEvents {
protected:
  void SetUp() override {
    DrawingEvents::SetUp();
    g_steps.clear();
    g_stepIds.clear();
    g_stepDb = &db;
    PnFrameCallbacks& slots = pnFrameCallbacks();
    slots.notifyProfileNetworkParts = [](OxDbDatabase* drawing) {
      // Compares the drawing it is given with the one under test, so a notice sent to the wrong
      // drawing gets a different text and fails the step list.
      logStep(drawing == g_stepDb ? "notice" : "notice of another drawing");
    };
    slots.repairOldStructureBodies = [](OxDbDatabase*) { logStep("old bodies"); };
    slots.convertLegacyItems = [](const OxDbObjectId& id) {
      logStep("pipe");
      g_stepIds.push_back(id);
      return 0;
    };
    slots.createQueuedLabels = [](const OxDbObjectId& id) {
      logStep("structure");
      g_stepIds.push_back(id);
      return 0;
    };
    slots.updateProfileNetworkPartsOnEvent = [](const std::set<OxDbObjectId>& ids) {
      logStep("profile");
      // The set iterates in ascending id order, so the ids of the profile pass are appended
      // sorted, whatever order they were recorded in.
      g_stepIds.insert(g_stepIds.end(), ids.begin(), ids.end());
    };
    slots.updateSectionPipeNetworksOnEvent = [](const std::set<OxDbObjectId>&) { logStep("section"); };
    slots.upgradeAllRuleSets = [](OxDbDatabase*) {
      // The record was handed back before.
      logStep(getNetworkServices()->getDrawingRecord(g_stepDb)->entries().empty() ? "rules" : "rules, record kept");
    };
    // The clean-up asks for the mappings node once it finds a legacy mappings object.
    slots.findMappingsId = [](const OxDbObjectId&, bool) {
      logStep("clean-up");
      return OxDbObjectId();
    };
    // Plants a legacy mappings object: a node in the named objects dictionary whose id is stored
    // as an attribute of the settings node. Without it the clean-up would not call findMappingsId,
    // and its step would be missing from the log.
    const OxDbObjectId settings = PnvDrawingSettings::nodeId(&db, L"PnPipeNetwork", true);
    auto* node = new PnDbTreeNode;
    OxDbObjectId legacy;
    ASSERT_EQ(db.addOxDbObject(legacy, node, db.namedObjectsDictionaryId()), Oxad::eOk);
    node->close();
    PnOpenedObject<PnDbTreeNode> opened(settings, OxDb::kForWrite);
    PnAttribute mappings(0x1005C18F);
    mappings.setObjectIdValue(legacy);
    opened->setAttribute(mappings, nullptr);
  }
  // As a member it is constructed before SetUp() replaces the slots, so it holds the real
  // callbacks and puts them back when the fixture is destroyed.
  SlotsRestored m_restore;
};

TEST_F(OpenedDrawing, TheRecordedObjectsAreFinishedInOrderInsideTheBracketThenRulesAndCleanUpRun) {
  const OxDbObjectId network = addNetwork(L"N");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 10.0);
  const OxDbObjectId profilePart = pntest::addProfilePartFor(db, pipe);
  // Adding the objects above may have left entries of its own; the record is emptied so that it
  // holds just the three added next.
  record()->clear();
  // Recorded in the order profile part, structure, pipe, the reverse of the order in which they
  // must be finished. The expected sequence therefore cannot come from the record's order by
  // chance.
  for (const OxDbObjectId& id : {profilePart, structure, pipe}) record()->add(id, 300);

  reactor()->openNetworkPartsOfDrawing(&db);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"notice", "old bodies+", "pipe+", "structure+", "profile+", "section+",
                                               "rules", "clean-up"}));
  std::vector<OxDbObjectId> ordered{pipe, structure, profilePart};
  std::sort(ordered.begin(), ordered.end());
  // Five ids are expected from three objects: the pipe, the structure, and then all three again in
  // ascending order, since the profile pass receives the whole set and not just the profile part.
  std::vector<OxDbObjectId> expected{pipe, structure};
  expected.insert(expected.end(), ordered.begin(), ordered.end());
  EXPECT_EQ(g_stepIds, expected) << "pipes and structures by class, the profile pass gets the ordered set";
  // Each bracket opened during the call has been closed again.
  EXPECT_EQ(EvDrawingTrackers::find(&db)->bracketDepth(), 0);
}

TEST_F(OpenedDrawing, WithAnEmptyRecordOnlyTheNoticeTheRulesAndTheCleanUpRun) {
  record()->clear();
  reactor()->openNetworkPartsOfDrawing(&db);
  // No entry has a "+": with nothing recorded, the four object passes and the old-bodies repair
  // are left out, and the remaining steps run outside any bracket.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"notice", "rules", "clean-up"}));
}

TEST_F(OpenedDrawing, TheNoticeGoesToTheOpenedDrawingWhileAnotherIsWorking) {
  OxDbDatabase working;
  OxDbHostApplicationServices* host = oxdbHostApplicationServices();
  OxDbDatabase* before = host->workingDatabase();
  host->setWorkingDatabase(&working);
  record()->clear();
  reactor()->openNetworkPartsOfDrawing(&db);
  // Put back before the first ASSERT, which could return early and leave the host pointing at
  // `working` after its destruction.
  host->setWorkingDatabase(before);
  ASSERT_FALSE(g_steps.empty());
  EXPECT_EQ(g_steps.front(), "notice");
}

TEST_F(DrawingEvents, OpeningTheDrawingUpgradesRuleSetsReadBefore400Only) {
  // Produces a rule set that counts as read from a file of the given version: a new, empty set is
  // written to a memory filer, added to the drawing and then filled from the same filer.
  const auto readAt = [this](std::int16_t version) {
    auto* set = new PnDbPipeRules;
    OxDbMemoryFiler filer(OxDb::kFileFiler);
    filer.setObjectVersion(version);
    EXPECT_EQ(set->vexOutFields(&filer, version), Oxad::eOk);
    // Goes back to the start of the filer, so that reading begins with the first field written.
    filer.reset();
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, set, db.namedObjectsDictionaryId()), Oxad::eOk);
    EXPECT_EQ(set->vexInFields(&filer, version), Oxad::eOk);
    set->close();
    return id;
  };
  // 399 and 400 sit on either side of the limit, so an off-by-one in the version comparison would
  // fail one of the two checks below.
  const OxDbObjectId old = readAt(399);
  const OxDbObjectId current = readAt(400);
  reactor()->openNetworkPartsOfDrawing(&db);
  const auto ruleCount = [](const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipeRules> set(id, OxDb::kForRead);
    return set->getRuleCount();
  };
  // Both sets were written without rules. The older one therefore gains its 2 rules from the
  // upgrade, and the 0 of the current one shows that it was passed over.
  EXPECT_EQ(ruleCount(old), 2) << "the standard pipe rules";
  EXPECT_EQ(ruleCount(current), 0);
}

// --- Inserts. ------------------------------------------------------------------------------

TEST_F(DrawingEvents, AnInsertIsHandedToTheFrameworksFixUpOnce) {
  OxDbDatabase other;
  // The count covers all calls so far, so the test looks at the increase and not at the value.
  const std::size_t calls = EvInsertFixUp::callCount();
  ASSERT_EQ(db.insert(&other), Oxad::eOk);
  EXPECT_EQ(EvInsertFixUp::callCount(), calls + 1);
  const EvInsertFixUp::Call& call = EvInsertFixUp::lastCall();
  EXPECT_EQ(call.ownerClass, OxDbBlockTableRecord::desc());
  EXPECT_NE(call.map, nullptr);
  EXPECT_EQ(call.flags, 0);
  EXPECT_EQ(call.target, &db);
}

// --- Deep clones. --------------------------------------------------------------------------

std::size_t reactorsOf(const OxDbObjectId& id) {
  // Counts the structure and pipe reactors attached to an object and ignores reactors of other
  // kinds. `||` binds tighter than `?:`, so a reactor of either type adds 1.
  PnOpenedObject<OxDbObject> object(id, OxDb::kForRead);
  std::size_t count = 0;
  for (OxDbObjectReactor* reactor : object->reactors())
    count += dynamic_cast<PnDbStructureReactor*>(reactor) || dynamic_cast<PnDbPipeReactor*>(reactor) ? 1 : 0;
  return count;
}

TEST_F(DrawingEvents, AStructureCopiedInTheDrawingJoinsItsNetworkInElevationOrderWithAReactorAndAFreeName) {
  // The network runs from high to low: 12.0, then 4.0. The copy has the height of "Low", so it has
  // to be placed behind it and not in front.
  const OxDbObjectId network = addNetwork(L"N");
  const OxDbObjectId high = addStructureTo(network, L"High", 12.0, 0.0);
  const OxDbObjectId low = addStructureTo(network, L"Low", 4.0, 20.0);
  {
    PnOpenedObject<PnDbStructure> structure(low, OxDb::kForWrite);
    // Gives the structure a connector in slot 1, so that the clone has one to bring along.
    ASSERT_EQ(structure->ensureSlotCount(1), Oxad::eOk);
  }
  OxDbObjectId sourceConnector;
  {
    PnOpenedObject<PnDbStructure> structure(low, OxDb::kForRead);
    sourceConnector = structure->getConnectorId(1);
  }
  OxDbIdMapping map;
  const OxDbObjectId copy = cloneInModelSpace(low, map);
  ASSERT_FALSE(copy.isNull());
  EXPECT_EQ(structuresOf(network), (std::vector<OxDbObjectId>{high, low, copy})) << "after the one of its height";
  EXPECT_EQ(reactorsOf(copy), 1u);
  PnOpenedObject<PnDbStructure> structure(copy, OxDb::kForRead);
  EXPECT_EQ(structure->getNetworkId(), network);
  // The source is placed in model space under that name: the drawing's first counter text.
  EXPECT_EQ(std::wstring(structure->getName()), L"Low (1)");
  const OxDbObjectId connector = structure->getConnectorId(1);
  // The copy must own a connector of its own that points back to the copy. Sharing the source's
  // connector would tie the two structures together.
  EXPECT_NE(connector, sourceConnector);
  PnOpenedObject<PnDbNetworkPartConnector> own(connector, OxDb::kForRead);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->getPartId(), copy);
}

// Relinking is for copies within one drawing. After a wblock clone the source network still lists
// just its own pipe, and the copy does not refer to the source network, which lives in another
// drawing.
TEST_F(DrawingEvents, APartCopiedIntoAnotherDrawingKeepsItsNetworkReferenceAsCloned) {
  const OxDbObjectId network = addNetwork(L"N");
  const OxDbObjectId pipe = addPipeTo(network, L"P1");
  OxDbDatabase target;
  OxDbIdMapping map;
  ASSERT_EQ(db.wblockCloneObjects({pipe}, target.modelSpaceId(), map), Oxad::eOk);
  ASSERT_EQ(map.deepCloneContext(), OxDb::kDcWblock);
  OxDbIdPair pair(pipe);
  ASSERT_TRUE(map.compute(pair));
  EXPECT_EQ(pipesOf(network), std::vector<OxDbObjectId>{pipe});
  PnOpenedObject<PnDbPipe> copy(pair.value(), OxDb::kForRead);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->getNetworkId(), network);
}

TEST_F(DrawingEvents, ACopyDropsProfileViewReferencesThatAreItsSourcesAndKeepsItsOwn) {
  const OxDbObjectId network = addNetwork(L"N");
  const OxDbObjectId source = addPipeTo(network, L"P1");
  const OxDbObjectId copy = addPipeTo(network, L"P2");
  const auto viewPartOf = [](const OxDbObjectId& part) {
    PnOpenedObject<PnDbPipe> pipe(part, OxDb::kForRead);
    return pipe->getProfileViewPartId();
  };
  // Makes a profile view part for `owner` but stores its id on `part`. The two may differ, which
  // is how a copy comes to hold a reference that belongs to its source.
  const auto giveViewPart = [this](const OxDbObjectId& part, const OxDbObjectId& owner) {
    const OxDbObjectId viewPart = pntest::addProfilePartFor(db, owner);
    PnOpenedObject<PnDbPipe> pipe(part, OxDb::kForWrite);
    PnImpNetworkPartBase::cast(pipe->implementation())->setProfileViewPartId(viewPart);
    return viewPart;
  };
  struct Case {
    const char* what;
    bool pointsAtCopy;
    bool kept;
  };
  // In the first case the copy holds a view part made for the source, and relinking must clear it
  // to a null id. In the second the view part was made for the copy itself and must stay.
  for (const Case& c : {Case{"the source's view part", false, false}, Case{"its own view part", true, true}}) {
    SCOPED_TRACE(c.what);
    const OxDbObjectId viewPart = giveViewPart(copy, c.pointsAtCopy ? copy : source);
    OxDbIdMapping map;
    // No clone takes place here. The map is built by hand with a same-drawing context, so
    // relinkClonedParts() can be tested on exactly one pair.
    map.setDeepCloneContext(OxDb::kDcObjects);
    map.assign(OxDbIdPair(source, copy, true, true));
    reactor()->relinkClonedParts(map);
    EXPECT_EQ(viewPartOf(copy), c.kept ? viewPart : OxDbObjectId());
  }
}

TEST_F(DrawingEvents, APairWhoseValueTheTargetHadAlreadyIsNoCopyAndIsLeftAlone) {
  const OxDbObjectId network = addNetwork(L"N");
  const OxDbObjectId source = addPipeTo(network, L"P1");
  const OxDbObjectId existing = addPipeTo(network, L"P1");
  OxDbIdMapping map;
  // The third argument is false, unlike in the test above: it marks the value as not cloned. The
  // existing pipe has the same name as the source, so a relink would show at once as a new name or
  // an added reactor.
  map.assign(OxDbIdPair(source, existing, false, true));
  reactor()->relinkClonedParts(map);
  EXPECT_EQ(nameOf(existing), L"P1");
  EXPECT_EQ(reactorsOf(existing), 0u);
}

TEST_F(DrawingEvents, ACopiedNetworkTakesSuffixesUntilItsNameIsFree) {
  addNetwork(L"Trunk");
  addNetwork(L"Trunk (1)");
  // Created under a free name and then renamed to "Trunk", which gives the drawing two networks of
  // that name. The clone then starts from a name that is already taken.
  const OxDbObjectId source = addNetwork(L"Trunk (2)");
  {
    PnOpenedObject<PnDbNetwork> network(source, OxDb::kForWrite);
    ASSERT_EQ(network->setName(L"Trunk"), Oxad::eOk);
  }
  OxDbIdMapping map;
  const OxDbObjectId copy = cloneInModelSpace(source, map);
  ASSERT_FALSE(copy.isNull());
  // "Trunk" is taken, then "Trunk (1)" (the drawing's first counter text).
  EXPECT_EQ(nameOf(copy), L"Trunk (1) (2)");
}

TEST(PnCloneNaming, TheWalkEndsWhenTheExpansionStopsChangingOrAfterItsRounds) {
  int suffixes = 0;
  // Each call yields the next number, so `suffixes` also tells how many suffixes the walk has
  // asked for.
  const auto suffix = [&] { return std::to_wstring(++suffixes); };
  const auto taken = [](const std::wstring&) { return true; };
  // An expansion that ignores its input: one suffix shows it stopped changing.
  EXPECT_EQ(PnCloneNaming::freeName(L"N", [](const std::wstring&) { return std::wstring(L"Fixed"); }, taken, suffix),
            L"Fixed");
  EXPECT_EQ(suffixes, 1);
  suffixes = 0;
  const std::wstring endless =
      PnCloneNaming::freeName(L"N", [](const std::wstring& name) { return name; }, taken, suffix);
  // With every name taken and the expansion always changing, only the round limit ends the walk.
  // The first round tries the plain name, so the number of suffixes is one less than the number of
  // rounds.
  EXPECT_EQ(suffixes, PnCloneNaming::kMaxRounds - 1);
  // Suffixes pile up: "N", "N (1)", "N (1) (2)" and so on. Just the beginning is compared, so the
  // check does not depend on the round limit.
  EXPECT_EQ(endless.rfind(L"N (1) (2)", 0), 0u);
  suffixes = 0;
  // The ordinary case: "N" is taken and "N (1)" is free, so the walk stops after one suffix.
  EXPECT_EQ(PnCloneNaming::freeName(
                L"N", [](const std::wstring& name) { return name; },
                [](const std::wstring& name) { return name == L"N"; }, suffix),
            L"N (1)");
}

}  // namespace
