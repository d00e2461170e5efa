// A structure's connection points, snapping its pipe ends, resize requests, losing a part, erasing, and the pipe-to-point map.
#include <gtest/gtest.h>

#include <numbers>

#include "PnStructureTestSupport.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPartStatus.h"
#include "structure/PnStructureSlots.h"
#include "structure/PnStructureStatus.h"

namespace {

using ConnectionPoint = PnNetworkPartViewDef::ConnectionPoint;

// Counts the resize requests that reach the parts lists and answers a marked status.
struct ResizeCounter {
  // Static, because the slot holds a plain function pointer, which can carry no object. The count
  // therefore outlives a test, and SetUp has to zero it.
  static inline int calls = 0;
  static inline bool lastFlag = false;
  // Has the signature of the slot, so SetUp can store its address there directly. It leaves the
  // structure untouched, and the tests judge a request purely by the count, the last flag and the
  // status.
  static Oxad::ErrorStatus resize(PnDbStructure*, bool resizeFlag) {
    ++calls;
    lastFlag = resizeFlag;
    // A number cast to the status type. A caller that sees -207 again knows the answer of the slot
    // was passed on unchanged rather than replaced by a status of its own.
    return static_cast<Oxad::ErrorStatus>(-207);
  }
};

// Fixture for a drawing with one network, in which the resize slot is replaced by the counter. The
// slot is shared by the whole process, so each test has to leave it as it found it.
class StructureConnectionPointsTest : public pntest::StructureDrawing {
protected:
  void SetUp() override {
    StructureDrawing::SetUp();
    // The module's function is saved before the counter replaces it. In the other order the
    // counter would be saved and then "restored".
    m_savedResize = pnStructureSlots().resizeStructure;
    pnStructureSlots().resizeStructure = &ResizeCounter::resize;
    ResizeCounter::calls = 0;
    network = addNetwork(L"Sewer");
  }
  void TearDown() override {
    // Put back even when a test has set the slot to null or to the saved function itself, so that
    // the next test starts from the same state.
    pnStructureSlots().resizeStructure = m_savedResize;
    StructureDrawing::TearDown();
  }
  // A structure definition whose view definition holds the entries (flag word, point).
  OxDbObjectId definitionWith(const std::vector<ConnectionPoint>& entries, const wchar_t* partType = L"Struct_General") {
    // Lives across the tests of the process, so each call makes a new definition name: "Points 1",
    // "Points 2" and so on.
    static int count = 0;
    const OxDbObjectId id =
        addDefinitionOf(L"Points " + std::to_wstring(++count), L"Structure_Domain", partType, {});
    EvWriteScope<PnDbNetworkPartDef> definition(id);
    // An EXPECT rather than an ASSERT, since an ASSERT returns without a value and cannot stand in
    // a function that returns an id.
    EXPECT_EQ(definition->getViewDefForWrite()->setConnectionPoints(entries), Oxad::eOk);
    return id;
  }
  // The structure of the acceptance case: two of four entries flagged, at (10,20,0) turned a quarter.
  OxDbObjectId quarterTurnedStructure() {
    // Flag words 4 and 5 have the bit of value 4 in common, which 0 and 2 lack, so the first and
    // third entries count as connection points. A quarter turn takes (x, y) to (-y, x): (1, 0)
    // becomes (0, 1) and lands at (10, 21), while (0, -1) becomes (1, 0) and lands at (11, 20).
    const OxDbObjectId definition =
        definitionWith({{4, {1, 0, 0}}, {0, {0, 1, 0}}, {5, {0, -1, 0}}, {2, {2, 0, 0}}});
    const OxDbObjectId id = addStructure({10, 20, 0}, std::numbers::pi / 2, 0.0, -1.0, definition);
    // The structure has to be in the network as well, because the pipes the tests join to it are
    // made in that network.
    join(network, id, L"S", false);
    return id;
  }
  OxDbObjectId pipe(const OxGePoint3d& start, const OxGePoint3d& end) {
    const OxDbObjectId id = addPipeTo(network, L"P", start, end);
    return id;
  }
  // Opens the pipe afresh and closes it on return. Call it when no test scope still holds the pipe
  // for writing.
  static OxGePoint3d startOf(const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> p(id, OxDb::kForRead);
    OxGePoint3d point;
    p->getStartPoint(point);
    return point;
  }
  static OxGePoint3d endOf(const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> p(id, OxDb::kForRead);
    OxGePoint3d point;
    p->getEndPoint(point);
    return point;
  }
  // The structure is closed again when this returns, so a test can read the pipe ends straight
  // afterwards.
  static Oxad::ErrorStatus snap(const OxDbObjectId& structureId, std::uint32_t mode) {
    PnOpenedObject<PnDbStructure> s(structureId, OxDb::kForWrite);
    return s->snapConnectedPipeEnds(mode);
  }
  // Compares with a tolerance because the cosine of a rounded pi / 2 is about 6e-17 and not zero,
  // so turned coordinates are not exact.
  static void expectNear(const OxGePoint3d& actual, const OxGePoint3d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
    EXPECT_NEAR(actual.z, expected.z, 1e-9);
  }

  OxDbObjectId network;
  // The module's own resize slot, put back after each test.
  Oxad::ErrorStatus (*m_savedResize)(PnDbStructure*, bool) = nullptr;
};

}  // namespace

TEST_F(StructureConnectionPointsTest, FlaggedViewEntriesArePlacedByTheStructuresTransformInEntryOrder) {
  const OxDbObjectId id = quarterTurnedStructure();
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
  // The list starts with a foreign point, so a size of 2 proves that the query replaces the
  // contents instead of appending to them.
  std::vector<OxGePoint3d> points{{99, 99, 99}};
  ASSERT_TRUE(s->getConnectionPoints(points));
  ASSERT_EQ(points.size(), 2u);
  expectNear(points[0], {10, 21, 0});
  expectNear(points[1], {11, 20, 0});
  OxGePoint3d first;
  ASSERT_TRUE(s->getFirstConnectionPoint(first));
  expectNear(first, {10, 21, 0});
  OxGePoint3d nearest;
  // In plan (12, 20) is 1 away from (11, 20) and about 2.24 away from (10, 21), so the later entry
  // can win when it is nearer.
  ASSERT_TRUE(s->getNearestConnectionPoint({12, 20, 0}, nearest));
  expectNear(nearest, {11, 20, 0});
  // Equal plan distances: the earlier entry wins.
  ASSERT_TRUE(s->getNearestConnectionPoint({11, 21, 5}, nearest));
  // (11, 21) is exactly 1 away from both points, so the order of the entries decides.
  expectNear(nearest, {10, 21, 0});
}

TEST_F(StructureConnectionPointsTest, TheClosestPointIsTheInsertionPointUnlessAConnectionPointLiesNearer) {
  const OxDbObjectId id = quarterTurnedStructure();
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
  expectNear(s->getClosestConnectionPoint({10, 20, 0}), {10, 20, 0});
  // 0.9 from the insertion point but 0.1 from the connection point at (10, 21), so the connection
  // point is taken.
  expectNear(s->getClosestConnectionPoint({10, 20.9, 0}), {10, 21, 0});
  // The insertion point is about 1.41 away and both connection points are 1 away. Among those two
  // the earlier entry wins again.
  expectNear(s->getClosestConnectionPoint({11, 21, 0}), {10, 21, 0});
}

TEST_F(StructureConnectionPointsTest, WithoutViewDefinitionPointsTheQueriesAnswerNothingAndTheLocation) {
  const OxDbObjectId id = addStructureTo(network, L"Plain", 5.0, 3.0);
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
  // Filled beforehand to show that a refused list query still empties the list. The single point
  // queries below behave differently: they leave the caller's point as it was.
  std::vector<OxGePoint3d> points{{1, 1, 1}};
  EXPECT_FALSE(s->getConnectionPoints(points));
  EXPECT_TRUE(points.empty());
  OxGePoint3d untouched(7, 7, 7);
  EXPECT_FALSE(s->getFirstConnectionPoint(untouched));
  EXPECT_FALSE(s->getNearestConnectionPoint({0, 0, 0}, untouched));
  EXPECT_EQ(untouched, OxGePoint3d(7, 7, 7));
  // However far the query point is, the location is the answer when there are no connection
  // points. Here it is (3, 0, 5), from the elevation 5 and the x of 3 given above.
  expectNear(s->getClosestConnectionPoint({100, 0, 0}), {3, 0, 5});
}

TEST_F(StructureConnectionPointsTest, SnappingMovesOnlyThePlanPositionOfTheEndsAtTheStructure) {
  const OxDbObjectId id = quarterTurnedStructure();
  // The two pipes meet the structure with opposite ends and at heights 4 and 5, neither of them
  // the structure's own. A snap that moved the wrong end or copied the height would show.
  const OxDbObjectId outgoing = pipe({10.2, 20.3, 4}, {30, 20, 3});  // start at the structure
  const OxDbObjectId incoming = pipe({10, 50, 6}, {10.1, 20.2, 5});  // end at the structure
  // Slot 1 of a pipe is its start and slot 2 its end.
  joinPipe(outgoing, 1, id);
  joinPipe(incoming, 2, id);

  ASSERT_EQ(snap(id, PnImpStructure::kSnapToLocation), Oxad::eOk);
  expectNear(startOf(outgoing), {10, 20, 4});
  expectNear(endOf(incoming), {10, 20, 5});
  // The far end stays where it was, so the pipe changes direction and length.
  expectNear(endOf(outgoing), {30, 20, 3});

  ASSERT_EQ(snap(id, PnImpStructure::kSnapToFirstPoint), Oxad::eOk);
  expectNear(startOf(outgoing), {10, 21, 4});
  expectNear(endOf(incoming), {10, 21, 5});

  // Each end to the point nearest the pipe's far end.
  ASSERT_EQ(snap(id, PnImpStructure::kSnapToNearestPoints), Oxad::eOk);
  // The far end of the outgoing pipe, (30, 20), is 19 from (11, 20) and about 20.02 from (10, 21).
  // For the incoming one, (10, 50), the distances are about 30.02 and 29. The two pipes thus end
  // on different points.
  expectNear(startOf(outgoing), {11, 20, 4});
  expectNear(endOf(incoming), {10, 21, 5});

  // An unknown mode is refused before an end is moved, so the result of the previous snap still
  // stands.
  EXPECT_EQ(snap(id, 9), PnStructureStatus::eUnknownSnapMode);
  expectNear(startOf(outgoing), {11, 20, 4});
}

TEST_F(StructureConnectionPointsTest, SnappingOntoPointsOfAStructureWithoutAnyIsRefusedAndALoopMovesItsStartOnly) {
  const OxDbObjectId id = addStructureTo(network, L"Plain", 5.0, 3.0);
  const OxDbObjectId loop = pipe({3.5, 0.5, 4}, {2.5, -0.5, 4.5});
  // Both ends of one pipe are joined to the same structure, so both would qualify for the move.
  joinPipe(loop, 1, id);
  joinPipe(loop, 2, id);
  EXPECT_EQ(snap(id, PnImpStructure::kSnapToFirstPoint), PnStructureStatus::eNoConnectionPoints);
  EXPECT_EQ(snap(id, PnImpStructure::kSnapToNearestPoints), PnStructureStatus::eNoConnectionPoints);
  // A refused snap leaves the start in place and does not fall back to the location.
  expectNear(startOf(loop), {3.5, 0.5, 4});
  ASSERT_EQ(snap(id, PnImpStructure::kSnapToLocation), Oxad::eOk);
  // Moving both ends to the location would put them on one plan position. The end therefore keeps
  // its place.
  expectNear(startOf(loop), {3, 0, 4});
  expectNear(endOf(loop), {2.5, -0.5, 4.5});
}

TEST_F(StructureConnectionPointsTest, AResizeRequestReachesThePartsListsOnlyFromAStructure) {
  // A free-standing implementation, and one serving a pipe, do nothing and report success.
  PnImpStructure alone;
  EXPECT_EQ(alone.resizePart(true, true), Oxad::eOk);
  PnDbPipe pipeObject;
  PnImpStructure servingPipe;
  // The owner is a pipe on the stack, declared first so that it outlives the implementation
  // pointing to it.
  servingPipe.setOwner(&pipeObject);
  EXPECT_EQ(servingPipe.resizePart(true, true), Oxad::eOk);
  EXPECT_EQ(ResizeCounter::calls, 0);

  const OxDbObjectId id = addStructureTo(network, L"S", 5.0);
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    // The status of the slot comes back as it is, and the flag passed on is false as well.
    EXPECT_EQ(s->resizePart(false, false), static_cast<Oxad::ErrorStatus>(-207));
  }
  EXPECT_EQ(ResizeCounter::calls, 1);
  EXPECT_FALSE(ResizeCounter::lastFlag);
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
    // Refused for lack of write access before the slot is called, which is why the count below
    // stays at 1.
    EXPECT_EQ(s->resizePart(true, false), Oxad::eNotOpenForWrite);
  }
  EXPECT_EQ(ResizeCounter::calls, 1);
  // An empty slot never answers success.
  pnStructureSlots().resizeStructure = nullptr;
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
  EXPECT_EQ(s->resizePart(true, false), Oxad::eNotImplemented);
}

TEST_F(StructureConnectionPointsTest, ThePartsListsResizeAStructureWithoutAnyCatalogFamilyWithTheirStatus) {
  // This test needs the module's real function, so it undoes the replacement made by SetUp.
  pnStructureSlots().resizeStructure = m_savedResize;
  ASSERT_NE(pnStructureSlots().resizeStructure, nullptr);
  const OxDbObjectId id = addStructureTo(network, L"S", 5.0);
  PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
  const Oxad::ErrorStatus status = s->resizePart(true, false);
  EXPECT_NE(status, Oxad::eOk);
  // eNotImplemented would mean an empty slot. Ruling it out along with eOk shows that the failure
  // comes from the function in the slot.
  EXPECT_NE(status, Oxad::eNotImplemented);
}

TEST_F(StructureConnectionPointsTest, LosingAPartResizesOrErasesANullStructureAndAnUnknownPartIsRefused) {
  const OxDbObjectId general = addStructureTo(network, L"S", 5.0);
  const OxDbObjectId a = pipe({0, 0, 5}, {10, 0, 4});
  const OxDbObjectId b = pipe({-10, 0, 6}, {0, 0, 5});
  joinPipe(a, 1, general);
  joinPipe(b, 2, general);
  {
    PnOpenedObject<PnDbStructure> s(general, OxDb::kForWrite);
    // This pipe was never joined. The refusal must not ask for a resize, or the count after the
    // scope would be 2 instead of 1.
    EXPECT_EQ(s->disconnectPart(addPipe({0, 0, 0}, {1, 1, 1})), PnPartStatus::eSlotNotFound);
    EXPECT_EQ(s->disconnectPart(a), Oxad::eOk);
    EXPECT_EQ(s->getConnectedCount(), 1);
  }
  EXPECT_EQ(ResizeCounter::calls, 1);
  EXPECT_TRUE(ResizeCounter::lastFlag);

  // Differs from the first structure by its part type, Struct_Null. Both lose one of two pipes, so
  // one pipe is left in each case and the type decides between resizing and erasing.
  const OxDbObjectId nullStructure =
      addStructure({20, 0, 5}, 0.0, 6.0, 4.0, addDefinitionOf(L"Null", L"Structure_Domain", L"Struct_Null", {}));
  const OxDbObjectId c = pipe({20, 0, 5}, {30, 0, 4});
  const OxDbObjectId d = pipe({10, 0, 6}, {20, 0, 5});
  joinPipe(c, 1, nullStructure);
  joinPipe(d, 2, nullStructure);
  {
    PnOpenedObject<PnDbStructure> s(nullStructure, OxDb::kForWrite);
    EXPECT_EQ(s->disconnectPart(c), Oxad::eOk);
    // The structure erases itself while this scope still has it open, so a caller of
    // disconnectPart must be ready for that.
    EXPECT_TRUE(s->isErased());
  }
  EXPECT_EQ(ResizeCounter::calls, 1) << "the erased null structure is not resized";
}

TEST_F(StructureConnectionPointsTest, ErasingAStructureErasesItsConnectorsAndLeavesTheNetwork) {
  const OxDbObjectId id = addStructureTo(network, L"S", 5.0);
  std::vector<OxDbObjectId> pipes;
  for (int k = 0; k < 3; ++k) {
    pipes.push_back(pipe({0, 0, 5}, {10.0 + k, 5.0 * k, 4}));
    joinPipe(pipes.back(), 1, id);
  }
  std::vector<OxDbObjectId> connectors;
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForRead);
    // The connector ids are collected before the erase, because afterwards the structure can no
    // longer be relied on to list them.
    ASSERT_EQ(s->getConnectorIds(connectors), Oxad::eOk);
  }
  ASSERT_EQ(connectors.size(), 3u);
  erase(id);
  for (const OxDbObjectId& connector : connectors) EXPECT_TRUE(connector.isErased());
  for (const OxDbObjectId& p : pipes) {
    PnOpenedObject<PnDbPipe> opened(p, OxDb::kForRead);
    // The pipes survive with an empty start slot, so no pipe is left referring to the erased
    // structure.
    EXPECT_TRUE(opened->getConnectedPartAt(1).isNull());
  }
  const std::vector<OxDbObjectId> left = structuresOf(network);
  EXPECT_EQ(std::count(left.begin(), left.end(), id), 0);
}

TEST_F(StructureConnectionPointsTest, AfterAMoveTheMapHoldsOnlyPipesEndingOnAConnectionPoint) {
  const OxDbObjectId id = quarterTurnedStructure();
  // In plan this start lies on the point (11, 20); its height of 4 does not matter. The other pipe
  // ends at (10.5, 20.5), about 0.71 from both points, so it is on neither.
  const OxDbObjectId onPoint = pipe({11, 20, 4}, {30, 20, 3});
  const OxDbObjectId offPoint = pipe({10, 40, 6}, {10.5, 20.5, 5});
  joinPipe(onPoint, 1, id);
  joinPipe(offPoint, 2, id);
  {
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    // A shift of 2 along x. The pairing has to come from the points before the move, since the
    // pipe's start at x 11 no longer meets the point, which is now at x 13.
    ASSERT_EQ(s->setLocation({12, 20, 0}), Oxad::eOk);
    const auto& map = imp(*s)->connectionPointMap();
    ASSERT_EQ(map.size(), 1u);
    // 1 is the place, counted from zero, of (11, 20) among the two flagged points.
    EXPECT_EQ(map.at(onPoint), 1);
    // The pipe on a point goes with that point; the other to the insertion point.
    ASSERT_EQ(s->updateConnectedPipeEnds(), Oxad::eOk);
  }
  expectNear(startOf(onPoint), {13, 20, 4});
  expectNear(endOf(offPoint), {12, 20, 5});
}

// The structure turned a quarter with one pipe end already at its insertion point (it
// stays) and one away from it (it follows).
struct TwoPipeEnds {
  OxDbObjectId structure;
  OxDbObjectId staying;
  OxDbObjectId following;
};

TEST_F(StructureConnectionPointsTest, BothUpdateFormsMarkEveryPipeReachedInTheCallersEditSet) {
  const auto make = [&] {
    // Neither end at the structure lies on a connection point, so both belong to the insertion
    // point (10, 20). A braced list is evaluated from left to right, so the staying pipe is made
    // first.
    TwoPipeEnds parts{quarterTurnedStructure(), pipe({10, 20, 4}, {30, 20, 3}), pipe({10, 40, 6}, {10.5, 25, 5})};
    joinPipe(parts.staying, 1, parts.structure);
    joinPipe(parts.following, 2, parts.structure);
    return parts;
  };
  // The pipe ends alone, into a set that already holds another part.
  {
    const TwoPipeEnds parts = make();
    PnNetworkPartEditSet edits;
    const OxDbObjectId earlier = pipe({50, 0, 0}, {60, 0, 0});
    // Collected but not modified. It shows that the update adds to the caller's set without
    // clearing it and does not mark members it has not reached.
    ASSERT_EQ(edits.collect(earlier), Oxad::eOk);
    {
      PnOpenedObject<PnDbStructure> s(parts.structure, OxDb::kForWrite);
      ASSERT_EQ(s->updateConnectedPipeEnds(edits), Oxad::eOk);
    }
    EXPECT_EQ(edits.members(), (std::vector<OxDbObjectId>{earlier, parts.staying, parts.following}));
    // Marked although its end does not move: being reached is what counts, not a changed position.
    EXPECT_TRUE(edits.isModified(parts.staying));
    EXPECT_TRUE(edits.isModified(parts.following));
    EXPECT_FALSE(edits.isModified(earlier));
    expectNear(startOf(parts.staying), {10, 20, 4});
    expectNear(endOf(parts.following), {10, 20, 5});
  }
  // The full update: the ends follow and every connected pipe is marked.
  const TwoPipeEnds parts = make();
  PnNetworkPartEditSet edits;
  {
    PnOpenedObject<PnDbStructure> s(parts.structure, OxDb::kForWrite);
    ASSERT_EQ(s->updateConnectedPipes(edits), Oxad::eOk);
  }
  EXPECT_EQ(edits.members(), (std::vector<OxDbObjectId>{parts.staying, parts.following}));
  EXPECT_TRUE(edits.isAllModified());
  expectNear(endOf(parts.following), {10, 20, 5});
}
