// The profile-view part's framework and host slots: class id, drawability, explode, relation notices, settings, class records, named ids, the bin's filter, expansion and command end, flow end points of pipe anchors.
#include <gtest/gtest.h>

#include <algorithm>

#include "ev/EvRelationshipManager.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxEditor.h"
#include "ox/OxRxPublishedService.h"
#include "parts/PnNetworkPropertyFieldFilter.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnSubEntServices.h"
#include "pnv/PnvClassRecords.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvObjectNameList.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartTestSupport.h"
#include "structure/PnStructureTestSupport.h"
#include "structure/PnUserParamVec.h"
#include "win/WinGuid.h"

namespace {

using Part = PnDbGraphProfileNetworkPart;

// PnDbPipe maps this code to anchor kind 1 and ties no end parameter to it, so the parameter
// passed beside it, 0.25 below, decides where along the pipe the anchor sits.
constexpr std::uint32_t kCentreline = 0x0800B174;

// Gives each test a drawing holding one alignment and one profile view, and makes it the host's
// working database, which calls given no drawing fall back on. That database is host-wide state,
// so a test may repoint it and leave the restoring to TearDown.
class ProfilePartServices : public pntest::StructureDrawing {
protected:
  // The earlier working database is saved before it is replaced, so TearDown can restore it even
  // when an assertion here fails; gtest then skips the test body but still runs TearDown. The
  // alignment goes in before the view because the view is given its id.
  void SetUp() override {
    StructureDrawing::SetUp();
    m_savedWorking = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, m_alignmentId), Oxad::eOk);
    // Origin (1000, 500) at station 0, datum 90, horizontal scale 1, exaggeration 5.
    PnLandStationElevationGraph graph;
    graph.origin = OxGePoint2d(1000, 500);
    // An elevation z draws at y = 500 + (z - 90) * 5 and a station s at x = 1000 + s, so station
    // 40 at elevation 101 lands on (1040, 555).
    graph.datumElevation = 90.0;
    graph.verticalExaggeration = 5.0;
    auto* view = new PnDbProfileView;
    view->setAlignment(m_alignmentId);
    // The view covers stations 0 to 100 and elevations 90 to 110.
    view->setGraph(graph, 100.0, 20.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, view, m_viewId), Oxad::eOk);
  }
  // Runs before the base fixture winds down, so that the host does not go on pointing at this
  // test's drawing, and also covers tests that leave the working database null.
  void TearDown() override {
    oxdbHostApplicationServices()->setWorkingDatabase(m_savedWorking);
    StructureDrawing::TearDown();
  }
  OxDbObjectId addPartFor(const OxDbObjectId& networkPartId) { return pntest::addProfilePartFor(db, networkPartId); }
  static PnBaseServices& baseServices() { return OxRxPublishedService<PnBaseServices>::object(); }
  // Searches the pending list of a published service, not of a drawing, so notices from earlier
  // steps stay visible until a command end empties the list.
  static bool relationNoticed(const OxDbObjectId& id) {
    const auto& pending = baseServices().pendingRelationChanges();
    return std::find(pending.begin(), pending.end(), id) != pending.end();
  }

  OxDbDatabase* m_savedWorking = nullptr;
  OxDbObjectId m_alignmentId;
  OxDbObjectId m_viewId;
};

TEST_F(ProfilePartServices, TheClassIdIsTheResourcesGuidEveryTime) {
  WinGuid expected;
  // The expected id is parsed from the same string resource the class names, so the test keeps no
  // second copy of the GUID that could drift from it.
  ASSERT_TRUE(WinGuid::parse(loadModuleString(Part::kClassIdResource).c_str(), expected));
  Part part;
  // The second round would show a first call that leaves state behind and changes the next answer.
  for (int i = 0; i < 2; ++i) {
    WinGuid id;
    ASSERT_EQ(part.subGetClassID(id), Oxad::eOk);
    EXPECT_EQ(id, expected);
  }
  // Not the id of another class of the module.
  WinGuid pipeId;
  ASSERT_EQ(PnDbPipe().subGetClassID(pipeId), Oxad::eOk);
  EXPECT_NE(pipeId, expected);
}

// The first row is the one case that is drawn, and each other row changes a single condition of
// it, so a failing row names the condition that was not honoured.
TEST_F(ProfilePartServices, APartIsDrawnOnlyForTheWorkingDrawingsModelSpace) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  OxDbDatabase other;
  const struct {
    const char* what;
    OxDbDatabase* working;
    bool xref;
    bool tileMode;
    std::int32_t viewport;
    std::uint8_t flags;
    bool drawn;
  } cases[] = {
      {"model space of the working drawing", &db, false, true, 2, 0, true},
      {"another drawing is the working one", &other, false, true, 2, 0, false},
      {"no working drawing", nullptr, false, true, 2, 0, false},
      {"an external reference", &db, true, true, 2, 0, false},
      {"a paper layout", &db, false, false, 2, 0, false},
      {"no real viewport", &db, false, true, PnImpEnt::kNoViewport, 0, false},
      {"request flags", &db, false, true, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The host and drawing state is set before the part is opened, and the part is opened afresh
    // for each row, so no answer can rest on the state of the row before.
    oxdbHostApplicationServices()->setWorkingDatabase(c.working);
    db.setXrefDatabase(c.xref);
    db.setTileMode(c.tileMode);
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    EXPECT_EQ(part->isEditableHere(c.viewport, c.flags), c.drawn);
  }
  db.setXrefDatabase(false);
  db.setTileMode(true);
  // Entities without a rule of their own take any request.
  EXPECT_TRUE(PnImpEnt().isEditableHere(PnImpEnt::kNoViewport, 7));
  // The viewport and flags are those of the accepted row; what this part lacks is a drawing it
  // belongs to.
  Part closed;
  EXPECT_FALSE(closed.isEditableHere(2, 0));
}

TEST_F(ProfilePartServices, ExplodingMakesNothingAndSucceeds) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  std::vector<OxDbEntity*> made;
  // The list is checked along with the status, because eOk alone would also fit an explode that
  // hands new entities to the caller.
  EXPECT_EQ(part->explode(made), Oxad::eOk);
  EXPECT_TRUE(made.empty());
  // The host's own answer for an entity that does not break apart.
  EXPECT_EQ(PnDbEntity().explode(made), Oxad::eNotApplicable);
}

// Each relate or unrelate is followed by a check of the pending list, and the command ends between
// them empty it, so a notice seen belongs to the step just taken.
TEST_F(ProfilePartServices, RelationNoticesHandThePartsIdToTheBaseServicesUntilTheCommandEnds) {
  const OxDbObjectId pipeId = addPipe({0, 0, 0}, {10, 0, 0});
  const OxDbObjectId partId = addPartFor(pipeId);
  EvRelationshipManager* relations = EvRelationshipManager::attach(&db);
  // Clears whatever notices the set-up may have queued before the first relation is made.
  oxedEditor()->commandEnded(L"START");
  relations->relate(pipeId, partId);
  EXPECT_TRUE(relationNoticed(partId));
  EXPECT_FALSE(relationNoticed(pipeId));  // a pipe follows no relations
  oxedEditor()->commandEnded(L"RELATE");
  EXPECT_FALSE(relationNoticed(partId));
  // A relation made twice is one relation: no second notice.
  relations->relate(pipeId, partId);
  EXPECT_FALSE(relationNoticed(partId));
  // Breaking a relation is a change for the part just as making one is, so it queues a notice too.
  relations->unrelate(pipeId, partId);
  EXPECT_TRUE(relationNoticed(partId));
  oxedEditor()->commandEnded(L"UNRELATE");
  // The relation is already gone, so unrelating again changes nothing and must stay silent, as the
  // repeated relate did.
  relations->unrelate(pipeId, partId);
  EXPECT_FALSE(relationNoticed(partId));
  // The manager was attached by this test and is detached while the drawing still exists.
  EvRelationshipManager::detach(&db);
}

// The argument of subEntitiesChanged is not the number of the marked sub-entity: mark 3 survives
// the value 2 and falls with the value 1. The harmless value has to be tried first, since
// afterwards there is no mark left to survive.
TEST_F(ProfilePartServices, RenewedSubEntitiesDropTheMarksOfTheSubEntityServices) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnSubEntServices& services = OxRxPublishedService<PnSubEntServices>::object();
  services.markSubEntity(partId, 3);
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  ASSERT_EQ(part->subEntitiesChanged(2), Oxad::eOk);
  EXPECT_TRUE(services.isMarked(partId, 3));
  ASSERT_EQ(part->subEntitiesChanged(1), Oxad::eOk);
  EXPECT_FALSE(services.isMarked(partId, 3));
}

TEST_F(ProfilePartServices, TheSettingsLookupFindsTheGraphRegionNodeOfThePartsDrawing) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  // Starts as a valid id, so the null check after the failed lookup shows that the lookup clears
  // its result and does not just leave it alone.
  OxDbObjectId nodeId = m_viewId;
  EXPECT_FALSE(Part::getGraphRegionSetting(nodeId));
  EXPECT_TRUE(nodeId.isNull());
  // Looking does not make the node.
  EXPECT_TRUE(PnvDrawingSettings::nodeId(&db, Part::kGraphRegionSettingsKey, false).isNull());
  // The last argument decides whether an absent node is made; the same call with false just before
  // found none.
  const OxDbObjectId made = PnvDrawingSettings::nodeId(&db, Part::kGraphRegionSettingsKey, true);
  ASSERT_FALSE(made.isNull());
  ASSERT_TRUE(Part::getGraphRegionSetting(nodeId));  // the working drawing
  EXPECT_EQ(nodeId, made);
  // The part looks in its own drawing, whatever the working drawing is.
  OxDbDatabase other;
  // The working drawing now has no such node, so the static lookup fails while the part, which
  // lives in db, still finds it.
  oxdbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_FALSE(Part::getGraphRegionSetting(nodeId));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  ASSERT_TRUE(part->getSettings(nodeId));
  EXPECT_EQ(nodeId, made);
  // A part in no drawing asks the working drawing.
  Part loose;
  EXPECT_FALSE(loose.getSettings(nodeId));
  oxdbHostApplicationServices()->setWorkingDatabase(&db);
  EXPECT_TRUE(loose.getSettings(nodeId));
}

// Before the record exists the part answers from its own rules for the kind and context; once the
// drawing holds a record, that record answers for both kinds tried. The list taken beforehand
// shows that the part needs no record to answer.
TEST_F(ProfilePartServices, TheClassRecordAnswersTheAttributeListsOnceTheDrawingHoldsIt) {
  const OxDbObjectId partId = addPartFor(addPipe({30, -5, 99.0}, {30, 5, 99.0}));
  std::vector<std::uint32_t> before;
  {
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    part->getAttributeIds(before, 1, Part::kProfilePartContextCode);
  }
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.front(), 0x0205A10Du);

  // With no working drawing and no drawing passed there is nowhere to look or to keep a record, so
  // the call fails, leaves the caller's attribute id as it was and makes no record in db.
  oxdbHostApplicationServices()->setWorkingDatabase(nullptr);
  PnAttribute none(0x01000001);
  EXPECT_FALSE(Part::getClassAttributeIds(none));
  EXPECT_EQ(none.id(), 0x01000001u);
  EXPECT_TRUE(PnvClassRecords::find(&db, Part::desc()) == nullptr);

  PnAttribute record;
  // Naming the drawing makes the record, which the find just before showed was not there, and
  // switches the attribute to the id of the list.
  ASSERT_TRUE(Part::getClassAttributeIds(record, &db));
  EXPECT_EQ(record.id(), Part::kClassAttributeIdList);
  const std::vector<std::uint32_t> expected{0x0205A10D, 0x0205A10E, 0x0205A10F, 0x0205A110, 0x0205A111,
                                            0x0205A112, 0x04001005, 0x0A001003, 0x0F05D129};
  // Vectors compare element by element, so the order of the ids is part of what is fixed here.
  EXPECT_EQ(record.idList(), expected);
  // From now on the drawing's record answers, whatever the context.
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  for (const std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{1}}) {
    std::vector<std::uint32_t> ids;
    part->getAttributeIds(ids, kind, Part::kProfilePartContextCode);
    EXPECT_EQ(ids, expected) << int(kind);
  }
}

TEST_F(ProfilePartServices, NamedIdsListEveryLivePartByItsNetworkPartsName) {
  // Parts keep their names as the common name attribute, as network creation sets it.
  const auto named = [](const OxDbObjectId& networkPartId, const wchar_t* name) {
    PnOpenedObject<PnDbNetworkPartBase> networkPart(networkPartId, OxDb::kForWrite);
    PnAttribute attribute(PnCommonAttribute::kName);
    attribute.setText(name);
    EXPECT_NE(networkPart->setAttribute(attribute, nullptr), 0);
    return networkPartId;
  };
  const OxDbObjectId first = addPartFor(named(addPipe({0, 0, 0}, {10, 0, 0}), L"P-1"));
  const OxDbObjectId second = addPartFor(named(addStructure({5, 5, 100}, 0.0, 100, 98), L"MH-7"));
  const OxDbObjectId erased = addPartFor(named(addPipe({0, 0, 0}, {0, 10, 0}), L"P-2"));
  addPartFor(addPipe({0, 0, 0}, {5, 10, 0}));  // no name: not listed
  {
    // The erased part's network part has a name, so its absence from the list can only come from
    // the erasure.
    PnOpenedObject<Part> part(erased, OxDb::kForWrite);
    ASSERT_EQ(part->erase(), Oxad::eOk);
  }
  OxDbDatabase other;
  PnvObjectNameList list;
  // The list starts bound to another drawing and with a stale entry; both have to be gone
  // afterwards, which shows that the call resets the list for db before filling it.
  list.resetFor(&other);
  list.append(m_viewId, L"stale");
  ASSERT_TRUE(Part::getAllNamedIds(list, &db));
  EXPECT_EQ(list.database(), &db);
  // Four parts were added: the erased one and the nameless one drop out, and the remaining two
  // come in the order they were appended.
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.getAt(0).id, first);
  EXPECT_EQ(list.getAt(0).name, L"P-1");
  EXPECT_EQ(list.getAt(1).id, second);
  EXPECT_EQ(list.getAt(1).name, L"MH-7");
  // A drawing without parts: an empty list and false.
  EXPECT_FALSE(Part::getAllNamedIds(list, &other));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.database(), &other);
}

TEST_F(ProfilePartServices, TemplateFieldsEndWithTheCounterText) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  std::vector<std::uint32_t> ids;
  part->listTemplateFields(PnvNameTemplateContext{}, ids);
  ASSERT_FALSE(ids.empty());
  // Just the last place is fixed; the fields ahead of it may change without breaking this test.
  EXPECT_EQ(ids.back(), PnvNameTemplates::kCounterTextAttribute);
}

// Kind and context code have to agree: kinds 1 and 10 get a filter under the profile-part code,
// while kind 1 under the pipe-label code gets none.
TEST_F(ProfilePartServices, OnlyTheProfilePartContextGetsAPipeFilter) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  const struct {
    std::uint8_t kind;
    std::uint32_t code;
    bool filter;
  } cases[] = {{1, Part::kProfilePartContextCode, true},
               {10, Part::kProfilePartContextCode, true},
               {0, Part::kProfilePartContextCode, false},
               {2, Part::kProfilePartContextCode, false},
               {1, Part::kPipeLabelContextCode, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    // The holder starts with a filter of domain 2, unlike the domain 1 of the new one, so a
    // replaced filter can be told from an untouched one. The raw pointer is kept for comparison
    // alone, since its object may be gone after the call.
    auto holder = std::make_unique<PnNetworkPropertyFieldFilter>(2);
    const PnNetworkPropertyFieldFilter* old = holder.get();
    EXPECT_EQ(part->getFieldFilter(holder, c.kind, c.code), c.filter);
    ASSERT_TRUE(holder);
    if (c.filter) {
      EXPECT_NE(holder.get(), old);
      EXPECT_EQ(holder->domain(), 1u);
      EXPECT_EQ(holder->typeFilter(), PnNetworkPropertyFieldFilter::kAll);
    } else {
      EXPECT_EQ(holder.get(), old);
      EXPECT_EQ(holder->domain(), 2u);
    }
  }
}

TEST_F(ProfilePartServices, TheStructuresPartExpandsItsConnectedPipeListsAndAPipesPartNothing) {
  const OxDbObjectId network = addNetwork(L"Sewer");
  const OxDbObjectId structure = addStructureTo(network, L"S1", 10.0);
  const OxDbObjectId inflow = addPipeTo(network, L"In", {-10, 0, 11}, {0, 0, 10});
  const OxDbObjectId outflow = addPipeTo(network, L"Out", {0, 0, 10}, {10, 0, 9});
  // The inflow pipe meets the structure with its second end and the outflow pipe with its first.
  // With flow method 1, along the pipe, the first therefore runs in and the second out, which
  // gives the counts 2, 1, 1 and 0 below.
  joinPipe(inflow, 2, structure);
  joinPipe(outflow, 1, structure);
  setFlowMethod(inflow, 1);
  setFlowMethod(outflow, 1);
  const OxDbObjectId structurePart = addPartFor(structure);
  const OxDbObjectId pipePart = addPartFor(inflow);
  const struct {
    std::uint32_t id;
    int entries;
  } cases[] = {{PnDbStructure::kAllPipesAttr, 2},
               {PnDbStructure::kInflowPipesAttr, 1},
               {PnDbStructure::kOutflowPipesAttr, 1},
               {PnDbStructure::kPressurePipesAttr, 0},
               {0x0205D101, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // A fresh holder in each round lets the zero cases show that no parameter object is made, not
    // even an empty one.
    std::unique_ptr<PnUserParamVec> params;
    PnOpenedObject<Part> part(structurePart, OxDb::kForRead);
    EXPECT_EQ(part->expandAttribute(c.id, params), c.entries);
    if (c.entries == 0) {
      EXPECT_FALSE(params);
    } else {
      ASSERT_TRUE(params);
      EXPECT_EQ(static_cast<int>(params->params().size()), c.entries);
    }
    // The same ids asked of a pipe's part give nothing, because the lists belong to the structure.
    PnOpenedObject<Part> ofPipe(pipePart, OxDb::kForRead);
    std::unique_ptr<PnUserParamVec> none;
    EXPECT_EQ(ofPipe->expandAttribute(c.id, none), 0);
    EXPECT_FALSE(none);
  }
}

TEST_F(ProfilePartServices, TheEndOfACommandWritesThePartOnceAndAsksForADrawing) {
  const OxDbObjectId partId = addPartFor(addPipe({0, 0, 0}, {10, 0, 0}));
  // The part is open for read, so the rise in the drawing's change count has to come from a write
  // opening that commandEnded makes by itself.
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  const std::uint32_t requests = part->updateRequestCount();
  const std::uint64_t changes = db.changeGeneration();
  part->commandEnded();
  EXPECT_EQ(part->updateRequestCount(), requests + 1);
  EXPECT_GT(db.changeGeneration(), changes);
  EXPECT_FALSE(part->isWriteEnabled());  // the write opening was its own
}

TEST_F(ProfilePartServices, PipeAnchorsCarryTheFlowEndsDrawnInTheView) {
  // From station 40, z 101 to station 10, z 98.6: drawn from (1040, 555) to (1010, 543).
  const OxDbObjectId pipeId = addPipe({40, 0, 101}, {10, 0, 98.6});
  const OxDbObjectId partId = addPartFor(pipeId);
  const struct {
    std::uint32_t method;  // 1 along the pipe, 2 against it
    OxGePoint3d first;
    OxGePoint3d second;
  } cases[] = {{1, {1040, 555, 0}, {1010, 543, 0}}, {2, {1010, 543, 0}, {1040, 555, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    // Method 2 turns the flow round without moving the pipe, so the two extra points have to
    // change places while the pipe's own ends stay put.
    setFlowMethod(pipeId, c.method);
    {
      PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
      PnAttribute flowStart(PnPipeAttributeId::kFlowStartPoint);
      ASSERT_EQ(pipe->getAttribute(flowStart, nullptr), 1);
      // The flow start is checked on the pipe in model coordinates first, so a failure further
      // down points to the conversion into the view and not to the flow rule.
      EXPECT_EQ(flowStart.pointValue(), c.method == 1 ? OxGePoint3d(40, 0, 101) : OxGePoint3d(10, 0, 98.6));
    }
    PnOpenedObject<Part> part(partId, OxDb::kForRead);
    PnFeatureAnchorDefinition definition;
    ASSERT_EQ(part->getPipeAnchorDefinition(kCentreline, 0.25, m_viewId, definition), Oxad::eOk);
    Part::AnchorPosition position;
    part->getAnchorPosition(definition, position);
    ASSERT_TRUE(position.valid);
    // Compared for equality and not bit by bit, so an additional flag would fail as well.
    EXPECT_EQ(position.flags, Part::AnchorPosition::kPlacedInView | Part::AnchorPosition::kExtraPointsSet);
    EXPECT_NEAR(position.firstExtra.distanceTo(c.first), 0.0, 1e-9);
    EXPECT_NEAR(position.secondExtra.distanceTo(c.second), 0.0, 1e-9);
  }
  // A structure's part has no pipe anchor and so no flow ends.
  PnOpenedObject<Part> part(partId, OxDb::kForRead);
  const OxDbObjectId structurePart = addPartFor(addStructure({25, 0, 102}, 0.0, 102, 98));
  PnOpenedObject<Part> ofStructure(structurePart, OxDb::kForRead);
  PnFeatureAnchorDefinition onStructure;
  // The status is not looked at; what counts is that the definition left by this call yields no
  // valid position and no flags.
  ofStructure->getPipeAnchorDefinition(kCentreline, 0.25, m_viewId, onStructure);
  Part::AnchorPosition nothing;
  ofStructure->getAnchorPosition(onStructure, nothing);
  EXPECT_FALSE(nothing.valid);
  EXPECT_EQ(nothing.flags, 0u);
}

}  // namespace
