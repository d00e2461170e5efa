// A structure's connected pipes: flow relations, counts by elevation, names, end points, multi-valued attribute entries, refreshes.
#include <gtest/gtest.h>

#include "PnStructureTestSupport.h"
#include "ox/OxDbDictionary.h"
#include "structure/PnDbGravityPressureConstraintBase.h"
#include "structure/PnUserParamVec.h"

namespace {

using Imp = PnImpStructure;

// A constraint of the pressure side, which edits its records.
class EditableConstraint : public PnDbGravityPressureConstraintBase {
public:
  // Appends without checking for duplicates or empty ids, so a test gets exactly the records it
  // asks for.
  Oxad::ErrorStatus addConnection(const ConnectionRecord& record) override {
    recordsForWrite().push_back(record);
    return Oxad::eOk;
  }
};

// Fixture with one structure whose elevation is 10. The tests choose pipe heights relative to that
// value.
class StructureConnectionsTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    network = addNetwork(L"Sewer");
    structure = addStructureTo(network, L"S1", 10.0);
  }
  // A pipe of the network whose start (or end) is joined to the structure.
  OxDbObjectId pipeAt(bool startAtStructure, double nearZ, double farZ, int structureSlot = 0) {
    // The end at the structure is at the origin with nearZ in both forms, and the far end at x 10
    // with farZ. Just the drawing direction of the pipe changes.
    const OxDbObjectId id = startAtStructure ? addPipeTo(network, L"P", {0, 0, nearZ}, {10, 0, farZ})
                                             : addPipeTo(network, L"P", {10, 0, farZ}, {0, 0, nearZ});
    // Slot 1 of the pipe is its start, 2 its end. With structureSlot left at 0 the structure picks
    // the slot, and the first pipe is then found at slot 1.
    joinPipe(id, startAtStructure ? 1 : 2, structure, structureSlot);
    return id;
  }
  std::uint32_t relationAt(int slot, Oxad::ErrorStatus expected = Oxad::eOk) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    // 99 is none of the relations the tests expect, so a query that leaves its output unset is
    // noticed even when it fails.
    std::uint32_t relation = 99;
    EXPECT_EQ(s->getPipeFlowRelation(slot, relation), expected);
    return relation;
  }
  int countWith(std::uint32_t filter) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    int count = -1;
    EXPECT_EQ(s->getConnectedPipeCount(filter, count), Oxad::eOk);
    return count;
  }
  OxDbObjectId addConstraintRecords(int records) {
    OxDbObjectId id;
    {
      PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
      // Creating the dictionary needs write access to the structure. It is then reopened for
      // reading, which is enough to reach the dictionary.
      EXPECT_EQ(s->createExtensionDictionary(), Oxad::eOk);
    }
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    PnOpenedObject<OxDbDictionary> dictionary(s->extensionDictionary(), OxDb::kForWrite);
    auto* constraint = new EditableConstraint;
    for (int i = 0; i < records; ++i) constraint->addConnection({1, addPipe({0, 0, 0}, {1, 0, 0}), 0});
    EXPECT_EQ(dictionary->setAt(PnDbGravityPressureConstraintBase::kDictionaryKey, constraint, id), Oxad::eOk);
    // Closed and not deleted: after setAt the object belongs to the database.
    constraint->close();
    return id;
  }
  // Answers the number of entries, or -1 when the attribute has none. In that case the caller's
  // pointer is not replaced.
  int userParams(std::uint32_t attributeId, std::unique_ptr<PnUserParamVec>& params) {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    return s->getAttributeUserParams(attributeId, params);
  }
  static std::vector<int> indices(const PnUserParamVec& params) {
    std::vector<int> result;
    for (const PnUserParam& param : params.params()) result.push_back(param.index);
    return result;
  }

  OxDbObjectId network;
  OxDbObjectId structure;
};

}  // namespace

TEST_F(StructureConnectionsTest, APipeStartingAtTheStructureTakesItsRelationFromItsFlowDirection) {
  const OxDbObjectId pipe = pipeAt(true, 10.0, 9.0);
  struct Case {
    std::uint32_t method;
    std::uint32_t relation;
    bool inflow;
    bool outflow;
  };
  // Method 3 decides by the end elevations: falling from the start, so start to end.
  const Case cases[] = {{1, Imp::kFlowOut, false, true},
                        {2, Imp::kFlowIn, true, false},
                        {0, Imp::kFlowBidirectional, false, false},
                        {3, Imp::kFlowOut, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    setFlowMethod(pipe, c.method);
    EXPECT_EQ(relationAt(1), c.relation);
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    EXPECT_EQ(s->isPipeInflow(1), c.inflow);
    EXPECT_EQ(s->isPipeOutflow(1), c.outflow);
  }
}

TEST_F(StructureConnectionsTest, APipeEndingAtTheStructureHasTheOppositeRelation) {
  // The start is the far end at height 10 and the end lies at the structure at 9, so the pipe
  // falls towards the structure.
  const OxDbObjectId pipe = pipeAt(false, 9.0, 10.0);
  setFlowMethod(pipe, 1);
  EXPECT_EQ(relationAt(1), Imp::kFlowIn);
  setFlowMethod(pipe, 3);  // the far end (start) is higher: start to end, into the structure
  EXPECT_EQ(relationAt(1), Imp::kFlowIn);
}

TEST_F(StructureConnectionsTest, CountsByElevationFilter) {
  pipeAt(true, 10.0, 12.0);   // rises away
  pipeAt(false, 10.0, 8.0);   // falls away (its start is the far end)
  pipeAt(true, 10.0, 10.0);   // level
  struct Case {
    std::uint32_t filter;
    int count;
  };
  // Filters 0 and 3 take all three pipes. The level pipe neither rises nor falls, so 1 and 2 find
  // one pipe each. An unknown filter such as 5 still reports success, with a count of 0.
  for (const Case& c : {Case{0, 3}, Case{3, 3}, Case{1, 1}, Case{2, 1}, Case{5, 0}}) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(countWith(c.filter), c.count);
  }
}

TEST_F(StructureConnectionsTest, AnotherPartAtASlotIsNoPipe) {
  const OxDbObjectId part = addPart();
  {
    PnOpenedObject<PnDbNetworkPart> other(part, OxDb::kForWrite);
    // The part is joined first and so takes slot 1 of the structure. The pipe added below gets the
    // next slot.
    ASSERT_EQ(other->connectTo(0, PnPartSlot{structure, 0}), Oxad::eOk);
  }
  pipeAt(true, 10.0, 9.0);
  // The output is set to undefined on failure too, replacing the 99 put in by the helper.
  EXPECT_EQ(relationAt(1, Oxad::eNotThatKindOfClass), Imp::kFlowUndefined);
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  // Only the first joined slot is looked at.
  EXPECT_EQ(s->getConnectedPipeEndPoint(), s->getLocation());
  EXPECT_EQ(s->getConnectedPipesText(), L"P");
}

TEST_F(StructureConnectionsTest, TheEndPointAndNamesComeFromThePipesAtTheSlots) {
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    // Without pipes the location stands in for the end point, the text is empty and the count is a
    // successful 0.
    EXPECT_EQ(s->getConnectedPipeEndPoint(), s->getLocation());
    EXPECT_EQ(s->getConnectedPipesText(), L"");
    int count = -1;
    EXPECT_EQ(s->getConnectedPipeCount(0, count), Oxad::eOk);
    EXPECT_EQ(count, 0);
  }
  const OxDbObjectId first = pipeAt(false, 9.5, 10.0);
  rename(first, L"Inlet");
  const OxDbObjectId second = pipeAt(true, 9.0, 8.0);
  rename(second, L"Outlet");
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  // The end of the pipe at the first slot that touches the structure: its height is 9.5, while the
  // far start is at (10, 0, 10).
  EXPECT_EQ(s->getConnectedPipeEndPoint(), OxGePoint3d(0, 0, 9.5));
  EXPECT_EQ(s->getConnectedPipesText(), L"Inlet, Outlet");
  double depth = 0.0;
  EXPECT_EQ(s->getPipeCenterDepth(2, depth), Oxad::eOk);
  // Structure elevation 10 less the height 9 of the second pipe's end at the structure.
  EXPECT_DOUBLE_EQ(depth, 1.0);
}

TEST_F(StructureConnectionsTest, EntriesOfMultiValuedAttributesFollowTheSlots) {
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    // Slots 1 and 3 are named explicitly below, so they have to exist first. Slot 2 stays empty on
    // purpose.
    ASSERT_EQ(s->ensureSlotCount(3), Oxad::eOk);
  }
  const OxDbObjectId first = pipeAt(true, 10.0, 9.0, 1);
  const OxDbObjectId third = pipeAt(true, 10.0, 9.0, 3);
  setFlowMethod(first, 0);  // no direction: inflow, not outflow
  setFlowMethod(third, 1);  // out of the structure
  std::unique_ptr<PnUserParamVec> params;
  ASSERT_EQ(userParams(PnDbStructure::kAllPipesAttr, params), 2);
  // The indices are slot numbers counted from 1, not places in the list, so the empty slot leaves
  // a gap.
  EXPECT_EQ(indices(*params), (std::vector<int>{1, 3}));
  EXPECT_EQ(params->params()[0].attributeId, PnDbStructure::kAllPipesAttr);
  ASSERT_EQ(userParams(PnDbStructure::kInflowPipesAttr, params), 1);
  // The pipe without a direction is listed as inflow here, although isPipeInflow answers false for
  // flow method 0.
  EXPECT_EQ(indices(*params), (std::vector<int>{1}));
  ASSERT_EQ(userParams(PnDbStructure::kOutflowPipesAttr, params), 1);
  EXPECT_EQ(indices(*params), (std::vector<int>{3}));
  // An attribute without entries leaves the caller's list as it was.
  PnUserParamVec* kept = params.get();
  EXPECT_EQ(userParams(0x0205A14A, params), -1);
  EXPECT_EQ(params.get(), kept);
}

TEST_F(StructureConnectionsTest, PartDataListsStopAtTheFirstMissingIndex) {
  const PnDataField one = pntest::makeReal(L"WallThickness", 1, 0.1);
  const int context = one.getContextId();
  ASSERT_GT(context, 0);
  const OxDbObjectId definition =
      addDefinitionOf(L"Listed", L"Structure_Domain", L"Struct_General",
                      {one, pntest::makeReal(L"WallThickness", 2, 0.2), pntest::makeReal(L"WallThickness", 4, 0.4)});
  setDefinition(structure, definition);
  std::unique_ptr<PnUserParamVec> params;
  // The id of the list attribute is a fixed base combined with the context id of the field, which
  // is why the context has to be read from a real field first.
  const std::uint32_t listAttribute = 0x19001000u | static_cast<std::uint32_t>(context);
  ASSERT_EQ(userParams(listAttribute, params), 2);
  EXPECT_EQ(indices(*params), (std::vector<int>{1, 2}));
}

TEST_F(StructureConnectionsTest, PressurePartsOfTheConstraintFollowTheSlots) {
  {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForWrite);
    ASSERT_EQ(s->ensureSlotCount(4), Oxad::eOk);
  }
  std::unique_ptr<PnUserParamVec> params;
  EXPECT_EQ(userParams(PnDbStructure::kPressurePipesAttr, params), -1);
  // The failed request creates no empty list; the pointer is still null.
  EXPECT_EQ(params, nullptr);
  addConstraintRecords(2);
  ASSERT_EQ(userParams(PnDbStructure::kPressurePipesAttr, params), 2);
  // Numbering goes on after the structure's own slots: with 4 slots the two records become 5 and
  // 6. They cannot be confused with the gravity pipes.
  EXPECT_EQ(indices(*params), (std::vector<int>{5, 6}));
  PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
  EXPECT_TRUE(s->hasConstraintConnections());
}

TEST_F(StructureConnectionsTest, RefreshMarksThePartsUntilOneIsHeldElsewhereThenQueuesThemAll) {
  std::vector<OxDbObjectId> pipes;
  for (int i = 0; i < 4; ++i) pipes.push_back(pipeAt(true, 10.0, 9.0));
  const auto refresh = [&] {
    PnOpenedObject<PnDbStructure> s(structure, OxDb::kForRead);
    EXPECT_EQ(s->refreshConnectedParts(), Oxad::eOk);
  };
  refresh();
  // All four pipes could be opened and marked directly, so nothing had to be queued.
  EXPECT_TRUE(OxDbRegenQueue::instance().ids().empty());

  for (const OxDbObjectId& id : pipes) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    // Clears the mark left by the first refresh, so that the check at the end sees the second one
    // alone.
    pipe->recordGraphicsModified(false);
  }
  {
    // Keeps the third pipe open for writing, so the refresh cannot open it. The inner scope
    // releases it again before the marks are read.
    PnOpenedObject<PnDbPipe> held(pipes[2], OxDb::kForWrite);
    ASSERT_TRUE(held);
    refresh();
  }
  // The queue receives all four pipes, including the two that were already marked before the held
  // one was met.
  EXPECT_EQ(OxDbRegenQueue::instance().ids(), pipes);
  for (int i = 0; i < 4; ++i) {
    PnOpenedObject<PnDbPipe> pipe(pipes[static_cast<std::size_t>(i)], OxDb::kForRead);
    // Pipes 0 and 1 were marked before the refresh met the held pipe 2. Pipe 3 comes after it and
    // is no longer opened, so it depends on the queue.
    EXPECT_EQ(pipe->isGraphicsModified(), i < 2) << i;
  }
}
