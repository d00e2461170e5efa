// Laying out a network over the sample catalog: new pipes, adding pipes and structures, breaking pipes.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "network/PnImpNetwork.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbLine.h"
#include "ox/OxGePoint2d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkPartViewDef.h"
#include "partslist/PnPartMgr.h"
#include "pnv/PnvEventReport.h"
#include "pnv/PnvReferenceLock.h"
#include "rules/PnDbPipeRules.h"
#include "siblings/PnPayItemService.h"

using namespace laytest;

namespace {

// Google Test cases that lay out pipes and structures in a sample drawing supplied by the
// LayoutDrawing base, then check the returned status, the ids handed back, the joins and the
// geometry. The fixture's helpers build parts in the shared database, the call under test runs on
// the network opened for write, and the parts are then reopened by id and read. Write scopes
// mostly sit in inner blocks so that they end before that reading. Refusal tests compare the
// number of model space entities before and after the call. impOf goes through the id's stub to
// the implementation without opening anything itself, so its callers hold a write scope on the
// network.
PnImpNetwork* impOf(const OxDbObjectId& networkId) {
  return PnImpNetwork::cast(PnDbNetwork::cast(networkId.stub()->object)->implementation());
}

// Adds readers that take an id, open the part for the length of the helper and return plain
// values. A test can therefore compare results without holding a part open between layout calls.
class NetworkLayout : public LayoutDrawing {
protected:
  // An id that cannot be opened gives an empty string, so a missing part shows up as a failed name
  // comparison and not as a null dereference.
  std::wstring nameOf(const OxDbObjectId& id) {
    EvReadScope<PnDbNetworkPartBase> part(id);
    return part.isOpen() ? std::wstring(part->getName()) : std::wstring();
  }
  // Slots count from 1. For a pipe, slot 1 is the part joined at its start and slot 2 the one at
  // its end. The open is not checked, so the id must name an existing part.
  OxDbObjectId connectedAt(const OxDbObjectId& partId, int slot) {
    EvReadScope<PnDbNetworkPart> part(partId);
    return part->getConnectedPartAt(slot);
  }
  // Overwrites both points, which lets tests reuse the same two variables for several pipes.
  void endsOf(const OxDbObjectId& pipeId, OxGePoint3d& start, OxGePoint3d& end) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    pipe->getStartPoint(start);
    pipe->getEndPoint(end);
  }
  // Taken before and after a call, this shows whether entities were left behind or added. Take the
  // first count after the test's own setup, otherwise the setup parts are counted as a difference.
  std::size_t modelSpaceCount() {
    EvReadScope<OxDbBlockTableRecord> space(db.modelSpaceId());
    return space->entityIds().size();
  }
  // A line in model space: an entity that is no network part to join.
  OxDbObjectId addLine(const OxGePoint3d& start, const OxGePoint3d& end) {
    auto* line = new OxDbLine(start, end);
    OxDbObjectId id;
    EXPECT_EQ(db.addOxDbObject(id, line, db.modelSpaceId()), Oxad::eOk);
    // The line was handed to the database by the add, so it is closed here and not deleted.
    line->close();
    return id;
  }
  // Leaves the filter pointing at a rule set whose id is set but whose object is erased. The
  // filter's former rule set is not touched; a fresh one is made, erased and put in its place. A
  // failing ASSERT leaves this helper only, and the calling test runs on.
  void eraseSizeFilterRuleSet(const OxDbObjectId& filterId) {
    auto* rules = new PnDbPipeRules;
    OxDbObjectId rulesId;
    ASSERT_EQ(db.addOxDbObject(rulesId, rules, db.namedObjectsDictionaryId()), Oxad::eOk);
    // Erased while still open from being added; the id stays non-null, which is what separates
    // this case from a filter without a rule set.
    rules->erase(true);
    rules->close();
    EvWriteScope<PnDbPartSizeFilter> filter(filterId);
    filter->setRuleSetId(rulesId);
  }
};

// --- The new pipe. -------------------------------------------------------------------------

TEST_F(NetworkLayout, ANewPipeWithoutPartManagerIsRefusedAndLeftAsItWas) {
  EvWriteScope<PnDbNetwork> network(networkId);
  // The pipe lives on the stack and is not added to the drawing, so its members show directly
  // whether the refused call wrote something before it gave up.
  PnDbPipe pipe;
  // The null second argument is the missing part manager. The lookup must fail before the network
  // id and the name are set, as the next two checks require.
  EXPECT_EQ(impOf(networkId)->initNewPipe(&pipe, nullptr, &db), Oxad::eKeyNotFound);
  EXPECT_TRUE(pipe.getNetworkId().isNull());
  EXPECT_TRUE(pipe.getName().isEmpty());
}

TEST_F(NetworkLayout, ANewPipeTakesTheFiltersCatalogRowNetworkNameAndStandardRuleSetForAnErasedOne) {
  // The pipe is added with this same filter below, so its rule set id refers to an erased object
  // and the drawing's default has to be used instead.
  eraseSizeFilterRuleSet(pipeFilters[1]);
  OxDbObjectId id;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    ASSERT_EQ(network->addPipe(pmtest::kCircularPipeFamily, pipeFilters[1], {0, 0, 10}, {20, 0, 9}, id, false),
              Oxad::eOk);
  }
  // Looked up after the pipe was added and required to be non-null; otherwise the comparison
  // further down could pass with two null ids.
  const OxDbObjectId standard = PnDbPipeRules::getDefaultRulesId(&db, false);
  ASSERT_FALSE(standard.isNull());
  EvReadScope<PnDbPipe> pipe(id);
  EXPECT_EQ(pipe->getNetworkId(), networkId);
  EXPECT_EQ(std::wstring(pipe->getName()), L"P-1");
  EXPECT_EQ(pipe->getRuleSetId(), standard);
  EXPECT_FALSE(pipe->getStyleId().isNull()) << "the drawing's standard pipe style";
  EXPECT_FALSE(pipe->getPartDefId().isNull());
  // The second size of the family: 15 mm.
  EXPECT_NEAR(pipe->getInnerDiameterOrWidth(), 0.015, 1e-9);
  EXPECT_EQ(std::wstring(pipe->getDescription()), std::wstring(L"Concrete Circular Pipe"));
}

TEST_F(NetworkLayout, ANameClashWithATemplateWithoutCounterRewritesTheTemplate) {
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    // A template with no counter gives the same name to each new pipe, so the second pipe is bound
    // to clash with the first.
    setText(*network.get(), PnNetworkAttribute::kPipeNameTemplate, L"Main");
  }
  OxDbObjectId first;
  OxDbObjectId second;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, first), Oxad::eOk);
  EXPECT_EQ(networkText(PnNetworkAttribute::kPipeNameTemplate), L"Main") << "no clash, the template stays";
  // The second pipe would also be called Main. The clash appends a counter to the stored template,
  // and the name is then built from it: Main (<[Next Counter]>) with counter 1 gives Main (1). The
  // first pipe keeps its name.
  ASSERT_EQ(addPipe({20, 0, 9}, {40, 0, 8}, second), Oxad::eOk);
  EXPECT_EQ(nameOf(first), L"Main");
  EXPECT_EQ(networkText(PnNetworkAttribute::kPipeNameTemplate), L"Main (<[Next Counter]>)");
  EXPECT_EQ(nameOf(second), L"Main (1)");
}

TEST_F(NetworkLayout, TheNewPipeGoesOnTheLayerOfTheNetworksPipeTemplate) {
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    setText(*network.get(), PnNetworkAttribute::kPipeLayer, L"PIPES");
    // The layer setting takes three neighbouring attribute ids: the base name, then at +1 a kind,
    // then at +2 the text that goes with it. With kind 2 the text is put behind the base name, so
    // PIPES and -* give PIPES-Storm once the star is filled in.
    PnAttribute kind(PnNetworkAttribute::kPipeLayer + 1);
    kind.setIntValue(2);
    network->setAttribute(kind, nullptr);
    setText(*network.get(), PnNetworkAttribute::kPipeLayer + 2, L"-*");
  }
  OxDbObjectId id;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, id), Oxad::eOk);
  EvReadScope<PnDbPipe> pipe(id);
  EXPECT_EQ(pipe->layer(), L"PIPES-Storm");
}

// --- Adding pipes: refusals leave nothing. ------------------------------------------------------

TEST_F(NetworkLayout, RefusedPipesLeaveNoObjectBehind) {
  // Serves the case that uses one structure at both ends. It is made before the count is taken, so
  // it does not disturb the comparison.
  OxDbObjectId structure;
  ASSERT_EQ(addStructure({50, 50, 10}, structure), Oxad::eOk);
  PnNetworkPartPlacement badKind(OxGePoint3d(0, 0, 10));
  badKind.kind = PnNetworkPartPlacement::ePipeStart;
  // Shared as the end of most cases. The equal-ends case repeats exactly this point, (30, 0, 9),
  // as its start.
  const PnNetworkPartPlacement free(OxGePoint3d(30, 0, 9));
  struct Case {
    const char* what;
    PnNetworkPartPlacement start;
    PnNetworkPartPlacement end;
    std::wstring family;
    OxDbObjectId filter;
    Oxad::ErrorStatus expected;
  };
  // Each row spoils one input and keeps the others usable, so the expected status can be traced to
  // that input. The one-structure row has different points, (0, 0, 10) and (5, 0, 9), so it is the
  // shared structure that is refused and not equal ends.
  const Case cases[] = {
      {"a placement kind of 2", badKind, free, pmtest::kCircularPipeFamily, pipeFilters[0], Oxad::eInvalidInput},
      {"equal ends", PnNetworkPartPlacement(OxGePoint3d(30, 0, 9)), free, pmtest::kCircularPipeFamily, pipeFilters[0],
       Oxad::eInvalidInput},
      {"one structure at both ends", PnNetworkPartPlacement::atStructure(structure, {0, 0, 10}),
       PnNetworkPartPlacement::atStructure(structure, {5, 0, 9}), pmtest::kCircularPipeFamily, pipeFilters[0],
       Oxad::eInvalidInput},
      {"an empty family", PnNetworkPartPlacement(OxGePoint3d(0, 0, 10)), free, L"", pipeFilters[0],
       static_cast<Oxad::ErrorStatus>(-213)},
      {"a null size filter", PnNetworkPartPlacement(OxGePoint3d(0, 0, 10)), free, pmtest::kCircularPipeFamily,
       OxDbObjectId::kNull, static_cast<Oxad::ErrorStatus>(-213)},
  };
  const std::size_t before = modelSpaceCount();
  for (const Case& c : cases) {
    // A fresh id per case, so that an id set by one case cannot be mistaken for the result of the
    // next.
    OxDbObjectId id;
    EvWriteScope<PnDbNetwork> network(networkId);
    EXPECT_EQ(network->addPipe(c.family, c.filter, c.start, c.end, true, id, false), c.expected) << c.what;
    EXPECT_TRUE(id.isNull()) << c.what;
  }
  EXPECT_EQ(modelSpaceCount(), before);
  EXPECT_TRUE(networkPipes().empty());
}

TEST_F(NetworkLayout, AGeometryKindOutsideOneToFiveAndAMissingTransactionAreRefused) {
  PnPipeCreationSpec spec;
  // One above the accepted range of 1 to 5. The ends are different points, so the kind is the one
  // bad input.
  spec.geometryKind = 6;
  spec.start = PnNetworkPartPlacement(OxGePoint3d(0, 0, 10));
  spec.end = PnNetworkPartPlacement(OxGePoint3d(20, 0, 9));
  const std::size_t before = modelSpaceCount();
  OxDbObjectId id;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    // Called on the implementation because the geometry kind is set in the spec, which the addPipe
    // calls in these tests do not take.
    EXPECT_EQ(impOf(networkId)->createAndAddPipe(pmtest::kCircularPipeFamily, pipeFilters[0], spec, false, id, false, 1),
              static_cast<Oxad::ErrorStatus>(337));
  }
  EXPECT_EQ(modelSpaceCount(), before);
  // Adding the pipe to the drawing needs a running transaction. With it ended, a request that is
  // otherwise valid must fail at the append and leave no entity.
  db.transactionManager()->endTransaction();
  EXPECT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, id), Oxad::eAppendFailed);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(modelSpaceCount(), before);
}

// --- Adding pipes between structures. ----------------------------------------------------------

TEST_F(NetworkLayout, APipeBetweenStructuresIsListedJoinedAndEndsAtTheirLocations) {
  OxDbObjectId a;
  OxDbObjectId b;
  ASSERT_EQ(addStructure({0, 0, 10}, a), Oxad::eOk);
  ASSERT_EQ(addStructure({40, 30, 9}, b), Oxad::eOk);
  OxDbObjectId pipeId;
  // The placement points lie one unit off the structures in x and y on purpose. The pipe must
  // ignore that offset and take only the elevation from them: (1, 1, 8) at the structure in (0, 0,
  // 10) gives a start of (0, 0, 8).
  const Oxad::ErrorStatus status = addPipe(PnNetworkPartPlacement::atStructure(a, {1, 1, 8}),
                                           PnNetworkPartPlacement::atStructure(b, {39, 29, 7}), pipeId);
  // The structures are re-sized for their new pipe; that answer is the call's.
  EXPECT_EQ(status, Oxad::eOk);
  ASSERT_TRUE(pipeId.isValid());
  EXPECT_EQ(networkPipes(), std::vector<OxDbObjectId>{pipeId});
  EXPECT_EQ(connectedAt(pipeId, 1), a);
  EXPECT_EQ(connectedAt(pipeId, 2), b);
  OxGePoint3d start;
  OxGePoint3d end;
  endsOf(pipeId, start, end);
  EXPECT_TRUE(start.isEqualTo({0, 0, 8})) << "the structure's location in plan, the placement's elevation";
  EXPECT_TRUE(end.isEqualTo({40, 30, 7}));
  EvReadScope<PnDbPipe> pipe(pipeId);
  // A joined pipe must carry a reactor.
  EXPECT_FALSE(pipe->reactors().empty());
  EXPECT_EQ(pipe->getFlowDirectionMethod(), 1u);
}

TEST_F(NetworkLayout, AnchorTwoAtBothEndsTakesTheClosestConnectionPointPairInPlan) {
  OxDbObjectId a;
  OxDbObjectId b;
  ASSERT_EQ(addStructure({0, 0, 10}, a), Oxad::eOk);
  ASSERT_EQ(addStructure({20, 0, 9}, b), Oxad::eOk);
  commit();
  OxDbObjectId definition;
  {
    // The definition is read from the first structure only. Both were added in the same way and
    // share it, so the points set below apply to both.
    EvReadScope<PnDbStructure> structure(a);
    definition = structure->getPartDefId();
  }
  {
    // One definition for both structures: connection points one unit west and east of
    // the insertion point.
    EvWriteScope<PnDbNetworkPartDef> def(definition);
    ASSERT_TRUE(def.isOpen());
    std::vector<PnNetworkPartViewDef::ConnectionPoint> points;
    points.emplace_back(4, OxGePoint3d(-1, 0, 0));
    points.emplace_back(4, OxGePoint3d(1, 0, 0));
    ASSERT_EQ(def->getViewDefForWrite()->setConnectionPoints(points), Oxad::eOk);
  }
  OxDbObjectId pipeId;
  // The candidates in plan are x = -1 and 1 at the first structure, 19 and 21 at the second. The
  // distances are 20, 22, 18 and 20, so the pair 1 and 19 wins with 18. The elevations 8 and 7
  // come from the placements.
  ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(a, {0, 0, 8}, PnNetworkPartPlacement::eNearestConnectionPoint),
                    PnNetworkPartPlacement::atStructure(b, {20, 0, 7}, PnNetworkPartPlacement::eNearestConnectionPoint),
                    pipeId),
            Oxad::eOk);
  OxGePoint3d start;
  OxGePoint3d end;
  endsOf(pipeId, start, end);
  EXPECT_TRUE(start.isEqualTo({1, 0, 8})) << start.x << " " << start.y << " " << start.z;
  EXPECT_TRUE(end.isEqualTo({19, 0, 7})) << end.x << " " << end.y << " " << end.z;
  OxDbObjectId second;
  // The free end is at x = 40, so the nearest point would be 21. Getting 19 proves that the first
  // point in the list is taken whatever the distance.
  ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(b, {20, 0, 7}, PnNetworkPartPlacement::eFirstConnectionPoint),
                    PnNetworkPartPlacement(OxGePoint3d(40, 0, 6)), second),
            Oxad::eOk);
  endsOf(second, start, end);
  EXPECT_TRUE(start.isEqualTo({19, 0, 7})) << "anchor 1: the first connection point, the placement's elevation";
}

TEST_F(NetworkLayout, ARefusedStartJoinWithdrawsThePipe) {
  // A line can be named in a structure placement but cannot be joined, which makes the join fail
  // after the placement itself was accepted.
  const OxDbObjectId lineId = addLine({0, 0, 0}, {1, 0, 0});
  OxDbObjectId b;
  ASSERT_EQ(addStructure({40, 0, 9}, b), Oxad::eOk);
  // Counted after the line and the structure exist, so an equal count later means that the pipe
  // alone came and went.
  const std::size_t before = modelSpaceCount();
  OxDbObjectId pipeId;
  const Oxad::ErrorStatus status = addPipe(PnNetworkPartPlacement::atStructure(lineId, {0, 0, 10}),
                                           PnNetworkPartPlacement::atStructure(b, {40, 0, 9}), pipeId);
  EXPECT_NE(status, Oxad::eOk);
  EXPECT_TRUE(pipeId.isNull());
  EXPECT_TRUE(networkPipes().empty());
  EXPECT_EQ(modelSpaceCount(), before) << "the withdrawn pipe is erased";
  EvReadScope<PnDbStructure> structure(b);
  EXPECT_EQ(structure->getConnectedCount(), 0) << "the end structure was never joined";
}

// Undoing a refused pipe leaves every part as it was: a structure that had no free slot
// for the pipe gives back the slot (and its connector) the call added to it.
TEST_F(NetworkLayout, ARefusedEndJoinLeavesTheStartStructureWithTheSlotsItHad) {
  // The line stands at the end this time. The start join therefore succeeds first and has to be
  // taken back when the end join is refused.
  const OxDbObjectId lineId = addLine({40, 0, 0}, {41, 0, 0});
  OxDbObjectId a;
  ASSERT_EQ(addStructure({0, 0, 10}, a), Oxad::eOk);
  OxDbObjectId joined;
  // Uses up the structure's connection slot, so the next pipe can join only if a slot is added.
  // Without this pipe the undoing of an added slot would not be exercised.
  ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(a, {0, 0, 10}), PnNetworkPartPlacement(OxGePoint3d(-20, 0, 11)),
                    joined),
            Oxad::eOk);
  int slotsBefore = 0;
  {
    EvReadScope<PnDbStructure> structure(a);
    slotsBefore = structure->getConnectionCount();
    // Fatal on purpose: if a slot were still free, the checks below would pass without testing
    // what they are meant to test.
    ASSERT_EQ(structure->getConnectedCount(), slotsBefore) << "no free slot left for the next pipe";
  }
  const std::size_t before = modelSpaceCount();
  OxDbObjectId pipeId;
  EXPECT_NE(addPipe(PnNetworkPartPlacement::atStructure(a, {0, 0, 10}), PnNetworkPartPlacement::atStructure(lineId, {40, 0, 9}),
                    pipeId),
            Oxad::eOk);
  EXPECT_TRUE(pipeId.isNull());
  EXPECT_EQ(networkPipes(), std::vector<OxDbObjectId>{joined});
  EXPECT_EQ(modelSpaceCount(), before) << "neither the pipe nor a connector of the structure is left";
  EvReadScope<PnDbStructure> structure(a);
  EXPECT_EQ(structure->getConnectionCount(), slotsBefore);
  EXPECT_EQ(structure->getConnectedCount(), slotsBefore);
  // The earlier pipe must still sit in its own slot; equal counts alone would not show that the
  // undo removed the right join.
  EXPECT_EQ(structure->getConnectedPartAt(1), joined);
}

TEST_F(NetworkLayout, APlanLabelOnlyWithThePipePlanLabelStyleAndPayItemsFromTheFilter) {
  {
    EvWriteScope<PnDbPartSizeFilter> filter(pipeFilters[0]);
    // Two pay items are set on the filter before the pipe is made; the new pipe must come out with
    // both.
    filter->setPayItems({PnPayItemId(L"601.01"), PnPayItemId(L"601.02")});
  }
  OxDbObjectId first;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, first), Oxad::eOk);
  // Counted with the first pipe already present, so the second pipe accounts for one of the two
  // entities expected at the end and the label for the other.
  const std::size_t withoutLabel = modelSpaceCount();
  EXPECT_EQ(PnPayItemService::get(first).size(), 2u);
  const OxDbObjectId style = standardStyle<kPipeStyleKey, PnDbPipeStyle>(&db, true);
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    PnAttribute labelStyle(PnNetworkAttribute::kPipePlanLabelStyle);
    // This attribute was unset for the first pipe, and no label is expected without it. Setting it
    // affects pipes added afterwards.
    labelStyle.setObjectIdValue(style);
    network->setAttribute(labelStyle, nullptr);
  }
  OxDbObjectId second;
  ASSERT_EQ(addPipe({20, 0, 9}, {40, 0, 8}, second), Oxad::eOk);
  EXPECT_EQ(modelSpaceCount(), withoutLabel + 2) << "the pipe and its plan label";
}

TEST_F(NetworkLayout, EveryLayoutEntryOnALockedReferenceCopyAnswers45AndChangesNothing) {
  // Made before the lock is set, so that the two break calls below have a real pipe to work on.
  OxDbObjectId pipeId;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipeId), Oxad::eOk);
  EvWriteScope<PnDbNetwork> network(networkId);
  // The network is already open for write, so a refusal below comes from the lock and not from a
  // failed open.
  PnvReferenceLock::setLocked(networkId, true);
  const std::size_t before = modelSpaceCount();
  OxDbObjectId id;
  OxDbObjectId other;
  Oxad::ErrorStatus status = Oxad::eOk;
  const std::wstring family = pmtest::kCircularPipeFamily;
  EXPECT_EQ(network->addPipe(family, pipeFilters[0], {0, 5, 10}, {20, 5, 9}, id, false), Oxad::eLockedReferenceCopy);
  // The extra 3.0 selects the overload for curved pipes, which has to check the lock as well.
  EXPECT_EQ(network->addPipe(family, pipeFilters[0], {0, 5, 10}, {20, 5, 9}, 3.0, id, false),
            Oxad::eLockedReferenceCopy);
  EXPECT_EQ(network->addStructure(pmtest::kCylinderFamily, structureFilters[0], {0, 9, 9}, 0.0, id, false),
            Oxad::eLockedReferenceCopy);
  EXPECT_EQ(network->addStructureAtPoint(pmtest::kCylinderFamily, structureFilters[0], {0, 9, 9}, 0.0, id, false,
                                         false),
            Oxad::eLockedReferenceCopy);
  EXPECT_EQ(network->addStructureAt(pmtest::kCylinderFamily, structureFilters[0],
                                    PnNetworkPartPlacement(OxGePoint3d(0, 9, 9)), 0.0, id, false, false),
            Oxad::eLockedReferenceCopy);
  EXPECT_EQ(network->breakPipeWithStructure(pipeId, OxGePoint2d(10, 0), pmtest::kCylinderFamily, structureFilters[0],
                                            0.0, other, id, false, false),
            Oxad::eLockedReferenceCopy);
  // The structure id is null here, and the answer is still the lock status: the lock outranks the
  // other arguments.
  EXPECT_EQ(network->breakPipeAtStructure(status, pipeId, OxGePoint2d(10, 0), OxDbObjectId::kNull, other),
            Oxad::eLockedReferenceCopy);
  // The lock must be lifted by hand. The checks above are EXPECTs so that this line is reached
  // even after a failure; an ASSERT among them would leave the test with the lock still set.
  PnvReferenceLock::setLocked(networkId, false);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(modelSpaceCount(), before);
}

// --- Structures. --------------------------------------------------------------------------------

TEST_F(NetworkLayout, ANewStructureIsSizedNamedListedAndKeepsItsElevationWithoutSurface) {
  OxDbObjectId id;
  // The elevation 12.5 must come back unchanged in the location, since no surface is given to take
  // another one from.
  ASSERT_EQ(addStructure({5, 6, 12.5}, id), Oxad::eOk);
  EXPECT_EQ(networkStructures(), std::vector<OxDbObjectId>{id});
  EvReadScope<PnDbStructure> structure(id);
  EXPECT_EQ(std::wstring(structure->getName()), L"S-1");
  EXPECT_EQ(structure->getNetworkId(), networkId);
  EXPECT_FALSE(structure->getPartDefId().isNull());
  EXPECT_TRUE(structure->getLocation().isEqualTo({5, 6, 12.5}));
  EXPECT_FALSE(structure->reactors().empty());
  EXPECT_FALSE(structure->getStyleId().isNull());
}

TEST_F(NetworkLayout, AFilterMatchingNoRowGivesOneWarningAndTheFamilysFirstSize) {
  {
    EvWriteScope<PnDbPartSizeFilter> filter(structureFilters[0]);
    PnNetworkPartRecord* record = filter->getPartDataRecord();
    ASSERT_NE(record, nullptr);
    // Both a string and a number are written to each field that has data, so the filter matches no
    // catalog row whichever of the two a field is compared by.
    for (int i = 0; i < record->getFieldCount(); ++i) {
      PnDataField* field = record->fieldAt(i) ? record->fieldAt(i)->getDataField() : nullptr;
      if (field == nullptr) continue;
      field->setStringValue(L"no such size");
      field->setDoubleValue(98765.0);
    }
  }
  // Drops earlier events so that the count below covers this one call. A size that cannot be
  // matched is reported once, and the structure is still made.
  PnvEventReport::clear();
  OxDbObjectId id;
  EXPECT_EQ(addStructure({5, 6, 12.5}, id), Oxad::eOk);
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(PnvEventReport::entries().size(), 1u);
  // Guards the index below: the EXPECT above does not stop the test when the list is empty.
  if (!PnvEventReport::entries().empty()) {
    EXPECT_EQ(PnvEventReport::entries()[0].level, 4);
  }
  EvReadScope<PnDbStructure> structure(id);
  EXPECT_FALSE(structure->getPartDefId().isNull());
}

TEST_F(NetworkLayout, TheNullStructureFlagAcceptsAnEmptyFamilyAndANullFilter) {
  OxDbObjectId id;
  EvWriteScope<PnDbNetwork> network(networkId);
  // The last argument is the null structure flag. The status is only required not to be -213, the
  // answer for an empty family or a null filter, so another status may come back with a valid id.
  const Oxad::ErrorStatus status = network->addStructure(L"", OxDbObjectId::kNull, {1, 2, 3}, 0.0, id, true);
  EXPECT_NE(status, static_cast<Oxad::ErrorStatus>(-213));
  EXPECT_TRUE(id.isValid());
  // The same call with the flag off, which brings the family and filter check back.
  EXPECT_EQ(network->addStructure(L"", OxDbObjectId::kNull, {1, 2, 3}, 0.0, id, false),
            static_cast<Oxad::ErrorStatus>(-213));
}

TEST_F(NetworkLayout, AStructureThatCannotBeAppendedIsDeletedAnd250Answered) {
  // Without a transaction the append fails after the structure was created, so the new object has
  // to be disposed of and its id must stay null.
  db.transactionManager()->endTransaction();
  const std::size_t before = modelSpaceCount();
  OxDbObjectId id;
  EXPECT_EQ(addStructure({1, 2, 3}, id), Oxad::eAppendFailed);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(modelSpaceCount(), before);
  EXPECT_TRUE(networkStructures().empty());
}

TEST_F(NetworkLayout, AFailedCloneRestoresTheBrokenPipeAndItsEndJoin) {
  OxDbObjectId s;
  OxDbObjectId e;
  ASSERT_EQ(addStructure({0, 0, 10}, s), Oxad::eOk);
  ASSERT_EQ(addStructure({20, 0, 9}, e), Oxad::eOk);
  OxDbObjectId pipeId;
  ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(s, {0, 0, 10}),
                    PnNetworkPartPlacement::atStructure(e, {20, 0, 8}), pipeId),
            Oxad::eOk);
  // A locked reference copy is never cloned: the clone fails.
  PnvReferenceLock::setLocked(pipeId, true);
  // Only the pipe is locked here, not the network, so the call gets past the network's lock check
  // and fails at the clone.
  const std::size_t before = modelSpaceCount();
  OxDbObjectId cloneId;
  OxDbObjectId middle;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    EXPECT_NE(network->breakPipeWithStructure(pipeId, OxGePoint2d(5, 0), pmtest::kCylinderFamily,
                                              structureFilters[0], 0.0, cloneId, middle, false, false),
              Oxad::eOk);
  }
  // Lifted before the checks, so that a fatal failure further down cannot leave the pipe locked.
  PnvReferenceLock::setLocked(pipeId, false);
  EXPECT_TRUE(cloneId.isNull());
  EXPECT_TRUE(middle.isNull()) << "no structure is made for a break that did not happen";
  EXPECT_EQ(modelSpaceCount(), before);
  OxGePoint3d start;
  OxGePoint3d end;
  // The break point was (5, 0). Had the pipe been left shortened, its end would be there and not
  // at (20, 0, 8), and slot 2 would no longer hold the end structure.
  endsOf(pipeId, start, end);
  EXPECT_TRUE(start.isEqualTo({0, 0, 10}));
  EXPECT_TRUE(end.isEqualTo({20, 0, 8}));
  EXPECT_EQ(connectedAt(pipeId, 2), e);
}

TEST_F(NetworkLayout, ABreakWhoseStructureCannotBeMadeAnswersTheCreatorsStatus) {
  OxDbObjectId pipeId;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 8}, pipeId), Oxad::eOk);
  OxDbObjectId cloneId;
  OxDbObjectId middle;
  EvWriteScope<PnDbNetwork> network(networkId);
  // The pipe is split first and the structure made afterwards. An empty family therefore stops the
  // second step only, and its -213 becomes the call's answer. Callers must expect a valid clone id
  // together with a failing status.
  EXPECT_EQ(network->breakPipeWithStructure(pipeId, OxGePoint2d(5, 0), L"", OxDbObjectId::kNull, 0.0, cloneId,
                                            middle, false, false),
            static_cast<Oxad::ErrorStatus>(-213));
  EXPECT_TRUE(middle.isNull());
  EXPECT_TRUE(cloneId.isValid()) << "the pipe stays split";
}

TEST_F(NetworkLayout, AddStructureAtRefusesKindOneAndKindFourBreaksWithRotationZero) {
  OxDbObjectId pipeId;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipeId), Oxad::eOk);
  EvWriteScope<PnDbNetwork> network(networkId);
  OxDbObjectId id;
  PnNetworkPartPlacement placement(OxGePoint3d(10, 0, 0));
  // A placement at an existing structure makes no sense for a new one and is refused. The same
  // placement object is then turned into one on a pipe.
  placement.kind = PnNetworkPartPlacement::eStructure;
  EXPECT_EQ(network->addStructureAt(pmtest::kCylinderFamily, structureFilters[0], placement, 1.0, id, false, false),
            Oxad::eInvalidInput);
  placement.kind = PnNetworkPartPlacement::eOnPipe;
  placement.pipeId = pipeId;
  // The returned status is not checked, the id shows that a structure was made. The rotation
  // passed in is 1.0, so the 0.0 read back proves that it is dropped on this path.
  network->addStructureAt(pmtest::kCylinderFamily, structureFilters[0], placement, 1.0, id, false, false);
  ASSERT_TRUE(id.isValid());
  EvReadScope<PnDbStructure> structure(id);
  EXPECT_DOUBLE_EQ(structure->getRotation(), 0.0);
}

TEST_F(NetworkLayout, AStraightBreakJoinsTheHalvesAtTheNewStructure) {
  OxDbObjectId s;
  OxDbObjectId e;
  ASSERT_EQ(addStructure({0, 0, 10}, s), Oxad::eOk);
  ASSERT_EQ(addStructure({20, 0, 9}, e), Oxad::eOk);
  OxDbObjectId pipeId;
  addPipe(PnNetworkPartPlacement::atStructure(s, {0, 0, 10}), PnNetworkPartPlacement::atStructure(e, {20, 0, 8}),
          pipeId);
  ASSERT_TRUE(pipeId.isValid());
  OxDbObjectId cloneId;
  OxDbObjectId middle;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    // The point (5, 3) lies beside the pipe and projects to (5, 0). The pipe falls from 10 to 8
    // over 20 units, 0.1 per unit, so the break is at elevation 10 - 0.5 = 9.5.
    network->breakPipeWithStructure(pipeId, OxGePoint2d(5, 3), pmtest::kCylinderFamily, structureFilters[0], 0.0,
                                    cloneId, middle, false, false);
  }
  ASSERT_TRUE(cloneId.isValid());
  ASSERT_TRUE(middle.isValid());
  OxGePoint3d start;
  OxGePoint3d end;
  endsOf(pipeId, start, end);
  EXPECT_TRUE(start.isEqualTo({0, 0, 10}));
  EXPECT_TRUE(end.isEqualTo({5, 0, 9.5})) << "the closest centreline point, at the grade's elevation";
  endsOf(cloneId, start, end);
  EXPECT_TRUE(start.isEqualTo({5, 0, 9.5}));
  EXPECT_TRUE(end.isEqualTo({20, 0, 8}));
  // The original pipe keeps the start half and the clone takes the end half. The joins must form
  // one chain: start structure, pipe, new structure, clone, end structure.
  EXPECT_EQ(connectedAt(pipeId, 1), s);
  EXPECT_EQ(connectedAt(pipeId, 2), middle);
  EXPECT_EQ(connectedAt(cloneId, 1), middle);
  EXPECT_EQ(connectedAt(cloneId, 2), e);
  const std::vector<OxDbObjectId> pipes = networkPipes();
  EXPECT_EQ(pipes.size(), 2u);
  EvReadScope<PnDbStructure> structure(middle);
  EXPECT_TRUE(structure->getLocation().isEqualTo({5, 0, 9.5}));
}

TEST_F(NetworkLayout, AnArcBreakKeepsThePointsAtHalfParameters) {
  OxDbObjectId pipeId;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    // The 0.5 after the two end points selects the curved overload. Both ends have elevation 10,
    // so grade plays no part in this test.
    ASSERT_EQ(network->addPipe(pmtest::kCircularPipeFamily, pipeFilters[0], {0, 0, 10}, {20, 0, 10}, 0.5, pipeId,
                               false),
              Oxad::eOk);
  }
  const double t = 0.3;
  OxGePoint3d breakAt;
  OxGePoint3d m1;
  OxGePoint3d m2;
  {
    // Read before the break, because the pipe is shortened by it. The first half covers parameters
    // 0 to 0.3 of the old arc and has its middle at 0.15; the clone covers 0.3 to 1 and has its
    // middle at 0.65.
    EvReadScope<PnDbPipe> pipe(pipeId);
    pipe->getPointAtParam(t, breakAt, 1, OxGeVector3d());
    pipe->getPointAtParam(t / 2, m1, 1, OxGeVector3d());
    pipe->getPointAtParam((t + 1) / 2, m2, 1, OxGeVector3d());
  }
  OxDbObjectId cloneId;
  OxDbObjectId structureId;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    network->breakPipeWithStructure(pipeId, OxGePoint2d(breakAt.x, breakAt.y), pmtest::kCylinderFamily,
                                    structureFilters[0], 0.0, cloneId, structureId, false, false);
  }
  ASSERT_TRUE(cloneId.isValid());
  for (const auto& [id, expected] : {std::pair{pipeId, m1}, std::pair{cloneId, m2}}) {
    EvReadScope<PnDbPipe> half(id);
    OxGePoint3d middle;
    // A half that had become straight, or had taken another radius, would miss the expected point
    // by more than the tolerance. The entity type is checked too, so both halves must still be
    // arcs.
    half->getPointAtParam(0.5, middle, 1, OxGeVector3d());
    EXPECT_NEAR(middle.x, expected.x, 1e-6);
    EXPECT_NEAR(middle.y, expected.y, 1e-6);
    EXPECT_EQ(half->getEntityType(), 258u);
  }
}

TEST_F(NetworkLayout, BreakingAtAnExistingStructureMovesItToTheBreak) {
  OxDbObjectId pipeId;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 8}, pipeId), Oxad::eOk);
  OxDbObjectId away;
  ASSERT_EQ(addStructure({9, 30, 12}, away), Oxad::eOk);
  OxDbObjectId cloneId;
  // Preset to a failure so that the eOk below proves the call wrote it. The call gives two
  // answers, its return value and this one, and both must be eOk.
  Oxad::ErrorStatus status = Oxad::eNotImplemented;
  {
    EvWriteScope<PnDbNetwork> network(networkId);
    EXPECT_EQ(network->breakPipeAtStructure(status, pipeId, OxGePoint2d(10, 1), away, cloneId, true), Oxad::eOk);
  }
  EXPECT_EQ(status, Oxad::eOk);
  ASSERT_TRUE(cloneId.isValid());
  EXPECT_EQ(connectedAt(pipeId, 2), away);
  EXPECT_EQ(connectedAt(cloneId, 1), away);
  EvReadScope<PnDbStructure> structure(away);
  // The break point (10, 1) projects to (10, 0), halfway along a pipe falling from 10 to 8, hence
  // elevation 9. The structure came from (9, 30, 12), so its old elevation is given up as well.
  EXPECT_TRUE(structure->getLocation().isEqualTo({10, 0, 9}));
}

TEST_F(NetworkLayout, EditingTheJoinedPipesOfAMovedStructureSnapsTheirEndsAndFlagsThemInTheEditSet) {
  OxDbObjectId a;
  OxDbObjectId b;
  OxDbObjectId c;
  ASSERT_EQ(addStructure({0, 0, 10}, a), Oxad::eOk);
  ASSERT_EQ(addStructure({20, 0, 9}, b), Oxad::eOk);
  ASSERT_EQ(addStructure({40, 0, 8}, c), Oxad::eOk);
  OxDbObjectId in;
  OxDbObjectId out;
  ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(a, {0, 0, 9}), PnNetworkPartPlacement::atStructure(b, {20, 0, 8}), in),
            Oxad::eOk);
  ASSERT_EQ(addPipe(PnNetworkPartPlacement::atStructure(b, {20, 0, 8}), PnNetworkPartPlacement::atStructure(c, {40, 0, 7}), out),
            Oxad::eOk);
  commit();
  PnNetworkPartEditSet editSet;
  ASSERT_EQ(editSet.collect(in), Oxad::eOk);  // a member already: absorbing it again is no failure
  Oxad::ErrorStatus status = Oxad::eNotImplemented;
  {
    // Write access is needed, as the next test shows. The move alone is not relied on to carry the
    // pipes along; the call after it brings their ends to the new location.
    const PnOpenedObject<PnDbStructure> structure(b, OxDb::kForWrite);
    ASSERT_EQ(structure->setLocation({25, 5, 9}), Oxad::eOk);
    structure->editConnectedPipes(status, editSet);
  }
  EXPECT_EQ(status, Oxad::eOk);
  // The incoming pipe was collected beforehand and must appear once, with the outgoing pipe added
  // behind it.
  EXPECT_EQ(editSet.members(), (std::vector<OxDbObjectId>{in, out}));
  EXPECT_TRUE(editSet.isAllModified());
  OxGePoint3d start;
  OxGePoint3d end;
  endsOf(in, start, end);
  EXPECT_TRUE(end.isEqualTo({25, 5, 8})) << "the end follows the structure in plan, its elevation kept";
  endsOf(out, start, end);
  EXPECT_TRUE(start.isEqualTo({25, 5, 8}));
  EXPECT_TRUE(end.isEqualTo({40, 0, 7})) << "the far end stays";
}

TEST_F(NetworkLayout, EditingTheJoinedPipesWithoutWriteAccessChangesNothing) {
  OxDbObjectId a;
  ASSERT_EQ(addStructure({0, 0, 10}, a), Oxad::eOk);
  commit();
  PnNetworkPartEditSet editSet;
  // Preset to eOk, the opposite of the test above, so that the refusal must actually be written.
  Oxad::ErrorStatus status = Oxad::eOk;
  const PnOpenedObject<PnDbStructure> structure(a, OxDb::kForRead);
  structure->editConnectedPipes(status, editSet);
  EXPECT_EQ(status, Oxad::eNotOpenForWrite);
  EXPECT_TRUE(editSet.members().empty());
}

TEST_F(NetworkLayout, APartsSizeFilterIsFoundInItsNetworksPartsListByFamily) {
  OxDbObjectId pipeId;
  OxDbObjectId structureId;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipeId), Oxad::eOk);
  ASSERT_EQ(addStructure({40, 0, 10}, structureId), Oxad::eOk);
  commit();
  OxDbObjectId found;
  // A part leads to its network, the network to its parts list, and the family then selects the
  // filter there. The result must be the filter the part was created with.
  PnNetworkUtils::collectPartsListReferences(pipeId, found);
  EXPECT_EQ(found, pipeFilters[0]);
  PnNetworkUtils::collectPartsListReferences(structureId, found);
  EXPECT_EQ(found, structureFilters[0]);
  // A part of no network, and an id that is no part: none.
  auto* loose = new PnDbPipe;
  loose->setLinePt1Pt2({0, 0, 0}, {1, 0, 0});
  OxDbObjectId looseId;
  // Appended straight to model space and not through the network, so this pipe has no network id
  // to start the search from.
  ASSERT_EQ(oxdbAppendToModelSpace(&db, loose, looseId), Oxad::eOk);
  // The variable still holds the structure's filter at this point, so a null result shows that it
  // is reset when nothing is found.
  PnNetworkUtils::collectPartsListReferences(looseId, found);
  EXPECT_TRUE(found.isNull());
  PnNetworkUtils::collectPartsListReferences(networkId, found);
  EXPECT_TRUE(found.isNull());
}

}  // namespace
