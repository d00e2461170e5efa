// Pipe ends joining, leaving and moving against structures, a pipe's erase between structures, and centre-to-centre lengths.
#include <gtest/gtest.h>

#include <cmath>

#include "PnStructureTestSupport.h"
#include "network/PnDbNetworkState.h"
#include "parts/PnNetworkPartViewDef.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeEndConnectionRequest.h"
#include "pipe/PnPipeSlots.h"
#include "pipe/PnPipeBaseHelper.h"
#include "structure/PnStructureSlots.h"

namespace {

// Connecting an end that is already joined answers this status, unless the call asks for a
// replacement and names a different part.
constexpr auto kInvalidRequest = static_cast<Oxad::ErrorStatus>(3);
// A null part id answers this status even when the end is free and replacement is asked for.
constexpr auto kNullPart = static_cast<Oxad::ErrorStatus>(600);

// Counts resize requests per structure.
struct Resizes {
  // The slot is called with the structure and a flag, so the record has to be static. It outlives
  // a test and is therefore cleared in SetUp.
  static inline std::vector<OxDbObjectId> seen;
  // Recording the id without touching the structure keeps the geometry the tests compare free of
  // any resizing.
  static Oxad::ErrorStatus resize(PnDbStructure* structure, bool) {
    seen.push_back(structure->objectId());
    return Oxad::eOk;
  }
  // The same id may be in the list several times, which lets a test tell one resize from two.
  static long count(const OxDbObjectId& id) { return std::count(seen.begin(), seen.end(), id); }
};


class PipeEndConnectionsTest : public pntest::StructureDrawing {
protected:
  // The slots are shared by the whole process, so they are copied before two of them are replaced.
  // Copied later, the copy would hold the test's own functions and TearDown would put those back.
  void SetUp() override {
    StructureDrawing::SetUp();
    m_saved = pnStructureSlots();
    pnStructureSlots().resizeStructure = &Resizes::resize;
    pnStructureSlots().getPlanStyle = &pntest::showsFirstOutline;
    Resizes::seen.clear();
    network = addNetwork(L"Sewer");
  }
  void TearDown() override {
    pnStructureSlots() = m_saved;
    StructureDrawing::TearDown();
  }
  // A structure with one connection point one unit east of it and a 2 by 2 outline.
  OxDbObjectId structureAt(const OxGePoint3d& at, const wchar_t* partType = L"Struct_General") {
    // The counter runs on across the tests, so every call makes a definition with a name of its
    // own, and a connection point set on one structure's definition cannot reach another
    // structure.
    static int count = 0;
    const OxDbObjectId definition =
        addDefinitionOf(L"Joint " + std::to_wstring(++count), L"Structure_Domain", partType, {});
    {
      EvWriteScope<PnDbNetworkPartDef> d(definition);
      d->getViewDefForWrite()->setConnectionPoints({{4, {1, 0, 0}}});
    }
    const OxDbObjectId id = addStructure(at, 0.0, at.z, at.z - 2, definition);
    join(network, id, L"S", false);
    PnOpenedObject<PnDbStructure> s(id, OxDb::kForWrite);
    // The outline is given in drawing coordinates around the insertion point. A structure at x 40,
    // y 0 covers x 39 to 41 and y -1 to 1, and the tests choose their inside and outside points by
    // that square.
    imp(*s)->setOutlines(
        std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::rectangle({at.x - 1, at.y - 1}, {at.x + 1, at.y + 1})}),
        nullptr);
    return id;
  }
  // End 1 is the pipe's start. Any other number reads the end point.
  static OxGePoint3d endPoint(const OxDbObjectId& pipe, int end) {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
    OxGePoint3d point;
    if (end == 1) p->getStartPoint(point);
    else p->getEndPoint(point);
    return point;
  }
  // The status is handed back unchecked, so that tests can expect refusals too. The pipe is closed
  // again on return, before the caller reads the result through its id.
  static Oxad::ErrorStatus connect(const OxDbObjectId& pipe, int end, const OxDbObjectId& part, bool replace) {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    return p->connectToPart(end, part, replace);
  }
  // Slot 1 belongs to the start and slot 2 to the end. A free end answers a null id.
  static OxDbObjectId joinedAt(const OxDbObjectId& pipe, int slot) {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
    return p->getConnectedPartAt(slot);
  }

  OxDbObjectId network;
  PnStructureSlots m_saved;
};

}  // namespace

// The structure at (2, 6) has its connection point at (3, 6). The start at (4, 6, 9) therefore
// moves to x 3 but keeps its own elevation 9, although the structure was placed at elevation 0.
TEST_F(PipeEndConnectionsTest, ConnectingSnapsTheEndToTheClosestConnectionPointAndResizesOnce) {
  const OxDbObjectId structure = structureAt({2, 6, 0});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {4, 6, 9}, {20, 6, 8});
  ASSERT_EQ(connect(pipe, 1, structure, false), Oxad::eOk);
  EXPECT_EQ(endPoint(pipe, 1), OxGePoint3d(3, 6, 9));
  EXPECT_EQ(joinedAt(pipe, 1), structure);
  EXPECT_EQ(Resizes::count(structure), 1);

  // Asking for a replacement does not help here, because the part named is the one already joined.
  EXPECT_EQ(connect(pipe, 1, structure, true), kInvalidRequest) << "joined there already";
  const OxDbObjectId other = structureAt({30, 6, 0});
  // The end is taken and no replacement is asked for, so another structure is refused as well.
  EXPECT_EQ(connect(pipe, 1, other, false), kInvalidRequest);
  // End 2 is free and replacement is allowed, which leaves the null id as the sole reason for the
  // refusal.
  EXPECT_EQ(connect(pipe, 2, OxDbObjectId::kNull, true), kNullPart);
  // Replacing leaves the first structure.
  ASSERT_EQ(connect(pipe, 1, other, true), Oxad::eOk);
  EXPECT_EQ(joinedAt(pipe, 1), other);
  // The old structure is read as well, because a replacement has to clear the connection on both
  // sides.
  PnOpenedObject<PnDbStructure> first(structure, OxDb::kForRead);
  EXPECT_EQ(first->getConnectedCount(), 0);
}

TEST_F(PipeEndConnectionsTest, MovingAnEndKeepsOrDropsItsStructureByTheOutline) {
  const OxDbObjectId structure = structureAt({0, 0, 10});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {20, 0, 8}, {0, 0, 9});
  ASSERT_EQ(connect(pipe, 2, structure, false), Oxad::eOk);
  // Connecting has already asked for a resize, so the record is emptied to let the next count
  // cover the move alone.
  Resizes::seen.clear();
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    ASSERT_EQ(p->moveEndPoint({0, 0, 8.5}), Oxad::eOk);  // only the elevation changes
  }
  EXPECT_EQ(joinedAt(pipe, 2), structure);
  EXPECT_EQ(Resizes::count(structure), 1);
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    ASSERT_EQ(p->moveEndPoint({0.5, 0.5, 8.5}), Oxad::eOk);  // inside the outline
  }
  EXPECT_EQ(joinedAt(pipe, 2), structure);

  // Out of a null structure's outline: the pipe leaves and the structure goes.
  const OxDbObjectId joint = structureAt({40, 0, 10}, L"Struct_Null");
  const OxDbObjectId a = addPipeTo(network, L"A", {60, 0, 8}, {40, 0, 9});
  ASSERT_EQ(connect(a, 2, joint, false), Oxad::eOk);
  {
    PnOpenedObject<PnDbPipe> p(a, OxDb::kForWrite);
    // The joint's outline ends at x 41, so x 45 lies outside it.
    ASSERT_EQ(p->moveEndPoint({45, 0, 9}), Oxad::eOk);
  }
  EXPECT_TRUE(joinedAt(a, 2).isNull());
  // Pipe A was the one pipe connected to this joint, so nothing is left to hold it once that pipe
  // has gone.
  EXPECT_TRUE(joint.isErased());
}

// Every move of an end that changes the geometry ends in the part's update: the
// drawing's network runtime state takes the pipe as the part just edited, for either end.
TEST_F(PipeEndConnectionsTest, MovingEitherEndUpdatesThePipeInTheNetworkRuntimeState) {
  PnDbNetworkState* state = PnDbNetworkState::getNetworkState(&db);
  ASSERT_NE(state, nullptr);
  const OxDbObjectId pipe = addPipeTo(network, L"P", {20, 0, 8}, {0, 0, 9});
  // The second pipe serves as a marker: it is made current before each move, so a value left over
  // from the previous move cannot pass for an update.
  const OxDbObjectId other = addPipeTo(network, L"Q", {40, 0, 8}, {60, 0, 9});
  const auto current = [&] { return state->getCurrentPipe(); };
  // Every target differs from where its end stands at that moment. The start goes from x 20 to 21
  // and later from y 0 to 1, and the end drops from 9 to 8.5.
  const struct {
    int end;
    OxGePoint3d to;
  } moves[] = {{1, {21, 0, 8}}, {2, {0, 0, 8.5}}, {1, {21, 1, 8}}};
  for (const auto& move : moves) {
    ASSERT_EQ(state->setCurrentPipe(other), Oxad::eOk);
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    ASSERT_EQ(move.end == 1 ? p->moveStartPoint(move.to) : p->moveEndPoint(move.to), Oxad::eOk);
    // The state is read while the pipe is still open, so the update must have come from the move
    // call itself and not from closing the pipe.
    EXPECT_EQ(current(), pipe) << "end " << move.end;
  }
  // A move to where the end already is changes nothing, and nothing is told.
  ASSERT_EQ(state->setCurrentPipe(other), Oxad::eOk);
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
    // The third move left the start at exactly this point, so the call succeeds without changing
    // the geometry.
    ASSERT_EQ(p->moveStartPoint({21, 1, 8}), Oxad::eOk);
  }
  EXPECT_EQ(current(), other);
}

// Pipes reach the structures at their ends only through the structures' slot; while it
// is empty no end can join a structure, and nothing is moved (the slot is put back).
TEST_F(PipeEndConnectionsTest, WithoutTheStructuresSlotAnEndReachesNoStructure) {
  const OxDbObjectId structure = structureAt({2, 6, 0});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {4, 6, 9}, {20, 6, 8});
  const auto with = pnPipeSlots().withEndStructure;
  ASSERT_NE(with, nullptr) << "filled by the structures at load";
  pnPipeSlots().withEndStructure = nullptr;
  const Oxad::ErrorStatus status = connect(pipe, 1, structure, false);
  // The slot goes back before anything is checked. Between emptying and refilling it nothing may
  // return early, or later tests would run without it.
  pnPipeSlots().withEndStructure = with;
  EXPECT_EQ(status, Oxad::eNotImplemented);
  // With the slot filled, the same positions snap the start to x 3, as the first test shows. Here
  // it has to stay at x 4.
  EXPECT_EQ(endPoint(pipe, 1), OxGePoint3d(4, 6, 9));
  EXPECT_TRUE(joinedAt(pipe, 1).isNull());
}

TEST_F(PipeEndConnectionsTest, ErasingAPipeResizesBothStructuresAndLeavesTheNetwork) {
  const OxDbObjectId upper = structureAt({0, 0, 10});
  const OxDbObjectId lower = structureAt({20, 0, 9});
  // Pipes K and L stay behind, so each structure still has a connection after the erase and
  // neither is left without pipes.
  const OxDbObjectId keep = addPipeTo(network, L"K", {-20, 0, 11}, {0, 0, 10});
  const OxDbObjectId keepLower = addPipeTo(network, L"L", {20, 0, 9}, {40, 0, 8});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {0, 0, 10}, {20, 0, 9});
  ASSERT_EQ(connect(keep, 2, upper, false), Oxad::eOk);
  ASSERT_EQ(connect(keepLower, 1, lower, false), Oxad::eOk);
  ASSERT_EQ(connect(pipe, 1, upper, false), Oxad::eOk);
  ASSERT_EQ(connect(pipe, 2, lower, false), Oxad::eOk);
  // The four connections asked for resizes of their own, and these must not be counted with those
  // of the erase.
  Resizes::seen.clear();
  erase(pipe);
  EXPECT_EQ(Resizes::count(upper), 1);
  EXPECT_EQ(Resizes::count(lower), 1);
  const std::vector<OxDbObjectId> listed = networkImp(network)->storedPipeIds();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), pipe), 0);
  PnOpenedObject<PnDbStructure> s(upper, OxDb::kForRead);
  // The upper structure had K and P. With P erased, K alone remains.
  EXPECT_EQ(s->getConnectedCount(), 1);
}

TEST_F(PipeEndConnectionsTest, CentreToCentreLengthsRunBetweenTheStructuresInPlanAtThePipesElevations) {
  const OxDbObjectId a = structureAt({0, 0, 20});
  const OxDbObjectId b = structureAt({-60, 80, 20});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {1, 0, 12}, {-59, 80, 11});
  joinPipe(pipe, 1, a);
  joinPipe(pipe, 2, b);
  double length2d = 0, length3d = 0;
  {
    PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
    EXPECT_EQ(p->get2dLengthCenterToCenter(length2d), Oxad::eOk);
    EXPECT_EQ(p->get3dLengthCenterToCenter(length3d), Oxad::eOk);
  }
  // In plan the centres are 60 apart in x and 80 in y, which gives 100.
  EXPECT_NEAR(length2d, 100.0, 1e-9);
  // The pipe falls from 12 to 11, so the length is the root of 100 squared plus 1 squared. Both
  // structures stand at 20, so their elevations would have given a plain 100.
  EXPECT_NEAR(length3d, std::sqrt(10001.0), 1e-9);

  PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
  // For a curved pipe the centre-to-centre calls answer the pipe's own lengths, and the straight
  // line between the structures no longer counts.
  ASSERT_EQ(p->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
  ASSERT_EQ(p->setCurvePt1Pt2Bulge({1, 0, 12}, {-59, 80, 11}, 0.3), Oxad::eOk);
  double plan = 0, own3d = 0;
  p->getPlanLength(plan);
  p->get3dLength(own3d);
  EXPECT_EQ(p->get2dLengthCenterToCenter(length2d), Oxad::eOk);
  EXPECT_EQ(p->get3dLengthCenterToCenter(length3d), Oxad::eOk);
  // Exact equality is meant here: the two calls must yield the same number, not merely a close
  // one.
  EXPECT_EQ(length2d, plan);
  EXPECT_EQ(length3d, own3d);
}

TEST_F(PipeEndConnectionsTest, APointInTheEndStructureIsTestedAgainstItsFirstOutline) {
  const OxDbObjectId structure = structureAt({0, 0, 10});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {0, 0, 9}, {20, 0, 8});
  joinPipe(pipe, 1, structure);
  PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForRead);
  // The elevation 0 is far from the structure's 10 and does not matter, since the test is made in
  // plan.
  EXPECT_TRUE(p->isPointInEndStructure({0.5, 0.5, 0}, 1));
  EXPECT_FALSE(p->isPointInEndStructure({3, 0, 0}, 1));
  // The point lies in the outline of the structure at end 1, but end 2 has no structure, so the
  // answer is false.
  EXPECT_FALSE(p->isPointInEndStructure({0.5, 0.5, 0}, 2));
}

TEST_F(PipeEndConnectionsTest, RequestsJoinAPartOrMoveTheEndOutOfItsStructure) {
  const OxDbObjectId structure = structureAt({0, 0, 10});
  const OxDbObjectId pipe = addPipeTo(network, L"P", {0.2, 0, 9}, {20, 0, 8});
  PnOpenedObject<PnDbPipe> p(pipe, OxDb::kForWrite);
  PnPipeEndConnectionRequest join;
  join.kind = PnPipeEndConnectionRequest::kToPart;
  join.partId = structure;
  ASSERT_EQ(p->setStartConnection(join, L""), Oxad::eOk);
  EXPECT_EQ(p->getConnectedPartAt(1), structure);
  // The kind is left at its default, under which the request moves the end to the given point.
  PnPipeEndConnectionRequest move;
  move.point = OxGePoint3d(0.5, 0.5, 9);
  ASSERT_EQ(p->setStartConnection(move, L""), Oxad::eOk);
  EXPECT_EQ(p->getConnectedPartAt(1), structure) << "still inside the outline";
  // The outline reaches from -1 to 1 both ways, so (5, 5) takes the end out of the structure and
  // frees slot 1.
  move.point = OxGePoint3d(5, 5, 9);
  ASSERT_EQ(p->setStartConnection(move, L""), Oxad::eOk);
  EXPECT_TRUE(p->getConnectedPartAt(1).isNull());
  OxGePoint3d start;
  p->getStartPoint(start);
  EXPECT_EQ(start, OxGePoint3d(5, 5, 9));
  // At a point the network answers the structure there, which the end then joins.
  PnPipeEndConnectionRequest atPoint;
  atPoint.kind = PnPipeEndConnectionRequest::kAtPoint;
  atPoint.point = OxGePoint3d(0.5, -0.5, 0);
  ASSERT_EQ(p->setEndConnection(atPoint, L""), Oxad::eOk);
  EXPECT_EQ(p->getConnectedPartAt(2), structure);
  // The record is not cleared within this test, so the count takes in all four requests and not
  // just the last one.
  EXPECT_EQ(Resizes::count(structure), 2) << "joining at the point resizes the structure";
}
