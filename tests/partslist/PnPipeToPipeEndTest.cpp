// A pipe end joined to another pipe's end: to the structure there, or to a new structure the network makes.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeEndConnectionRequest.h"
#include "structure/PnDbStructure.h"

namespace {

// Ends are numbered 1 for the start and 2 for the end, and the connection slots of a pipe follow
// the same numbers.
class PipeToPipeEnd : public laytest::LayoutDrawing {
protected:
  // Gives the null id when nothing is joined at that slot, as the later tests rely on for a free
  // end.
  OxDbObjectId joinedAt(const OxDbObjectId& pipeId, int slot) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    return pipe->getConnectedPartAt(slot);
  }
  // Any number other than 1 is read as the end point.
  OxGePoint3d endOf(const OxDbObjectId& pipeId, int end) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    OxGePoint3d point;
    if (end == 1) pipe->getStartPoint(point);
    else pipe->getEndPoint(point);
    return point;
  }
  // Joins one end of the first pipe to an end of the other. The id of a newly made structure comes
  // back in made, which keeps its value null when an existing structure is used. With replace
  // false, an end that is already joined is refused.
  Oxad::ErrorStatus joinEnd(const OxDbObjectId& pipeId, int end, const OxDbObjectId& otherId, int otherEnd,
                            OxDbObjectId& made, bool replace = true) {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    return pipe->connectToPipeEnd(end, otherId, otherEnd, L"Joint", L"", made, true, false, replace);
  }
};

}  // namespace

// The end of the first pipe is free at (20, 0, 9), and the second pipe starts some way off at (25,
// 3, 8.5). Joining them makes one structure at the first pipe's end, moves the second pipe to it
// and connects both.
TEST_F(PipeToPipeEnd, OntoAFreeEndANewStructureJoinsBothPipes) {
  OxDbObjectId first;
  OxDbObjectId second;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, first), Oxad::eOk);
  ASSERT_EQ(addPipe({25, 3, 8.5}, {40, 0, 8}, second), Oxad::eOk);
  commit();
  OxDbObjectId made;
  const Oxad::ErrorStatus status = joinEnd(second, 1, first, 2, made);
  // The made id decides whether the test goes on. The status is printed only if that fails.
  ASSERT_TRUE(made.isValid()) << status;
  EXPECT_EQ(joinedAt(first, 2), made);
  EXPECT_EQ(joinedAt(second, 1), made);
  // The moved end takes the structure's plan position at its own elevation.
  EvReadScope<PnDbStructure> structure(made);
  const OxGePoint3d at = structure->getLocation();
  EXPECT_NEAR(at.x, 20, 1e-9);
  EXPECT_NEAR(at.y, 0, 1e-9);
  EXPECT_EQ(endOf(second, 1), OxGePoint3d(20, 0, 8.5));
  EXPECT_EQ(structure->getName(), L"Joint");
}

// The first join makes the structure. The third pipe then targets the same end, so it must join
// what is there instead of adding another structure.
TEST_F(PipeToPipeEnd, OntoAJoinedEndThePipeJoinsThatStructureAndRefusalsChangeNothing) {
  OxDbObjectId first;
  OxDbObjectId second;
  OxDbObjectId third;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, first), Oxad::eOk);
  ASSERT_EQ(addPipe({25, 3, 8.5}, {40, 0, 8}, second), Oxad::eOk);
  ASSERT_EQ(addPipe({21, -4, 9.5}, {21, -20, 9}, third), Oxad::eOk);
  commit();
  OxDbObjectId made;
  joinEnd(second, 1, first, 2, made);
  commit();
  ASSERT_TRUE(made.isValid());
  OxDbObjectId none;
  EXPECT_EQ(joinEnd(third, 1, first, 2, none), Oxad::eOk);
  // Nothing was made this time, so the id stays null although the join succeeded.
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(joinedAt(third, 1), made);
  // The start moves from (21, -4) to the structure's plan position (20, 0) and keeps its own
  // elevation of 9.5.
  EXPECT_EQ(endOf(third, 1), OxGePoint3d(20, 0, 9.5));
  // The third pipe's start is joined by now, so with replace false the request is turned down.
  EXPECT_EQ(joinEnd(third, 1, first, 2, none, false), static_cast<Oxad::ErrorStatus>(3));
  // Replace is back to true here, so the joined end is not the reason for the refusal. The id
  // passed as the other pipe is.
  EXPECT_EQ(joinEnd(third, 1, made, 2, none), static_cast<Oxad::ErrorStatus>(8)) << "a structure is no pipe";
}

namespace {

// A pipe end joined at a point: the network answers the structure there or makes one.
class PipeEndAtPoint : public PipeToPipeEnd {
protected:
  // Passes the point and an optional preferred part in one request. End 1 goes through the start
  // setter and any other number through the end setter.
  Oxad::ErrorStatus joinAtPoint(const OxDbObjectId& pipeId, int end, const OxGePoint3d& point,
                                const OxDbObjectId& preferred = OxDbObjectId::kNull) {
    PnPipeEndConnectionRequest request;
    request.kind = PnPipeEndConnectionRequest::kAtPoint;
    request.point = point;
    request.otherPartId = preferred;
    EvWriteScope<PnDbPipe> pipe(pipeId);
    return end == 1 ? pipe->setStartConnection(request, L"") : pipe->setEndConnection(request, L"");
  }
  // Asks the network directly, without a pipe. found is set when a structure was already there,
  // and used is the structure to join in either case.
  Oxad::ErrorStatus structureAt(const OxGePoint3d& point, const std::wstring& name, OxDbObjectId& found,
                                OxDbObjectId& used, const OxDbObjectId& preferred = OxDbObjectId::kNull) {
    EvWriteScope<PnDbNetwork> network(networkId);
    Oxad::ErrorStatus status = Oxad::eOk;
    const Oxad::ErrorStatus answered =
        network->connectPipe(status, preferred, point, name, L"", 0.0, found, used, true, true);
    // connectPipe gives its status twice, as the result and through the first argument. Comparing
    // them here covers each call made through this helper.
    EXPECT_EQ(answered, status) << "the status is also the result";
    return status;
  }
};

}  // namespace

// Runs four points against two structures 30 apart and tells an existing structure from a new one
// by the ids returned and by the structure count.
TEST_F(PipeEndAtPoint, TheNetworkAnswersTheStructureAtThePointOrMakesANamedOne) {
  OxDbObjectId west;
  OxDbObjectId east;
  ASSERT_EQ(addStructure({0, 0, 10}, west), Oxad::eOk);
  ASSERT_EQ(addStructure({30, 0, 10}, east), Oxad::eOk);
  commit();
  struct Case {
    const char* what;
    OxGePoint3d point;
    bool preferEast;
    bool expectFound;  // else a new structure
    bool expectEast;
  };
  // The points lie at other elevations than the structures, 4 against 10, so the match is made in
  // plan. In the second case the point is at the east structure while the west one is preferred,
  // and the position wins. In the last case the preferred structure is not pulled in from afar: a
  // new one is made.
  const Case cases[] = {
      {"at the west structure", {0, 0, 4}, false, true, false},
      {"at the east structure, the west one preferred", {30, 0, 4}, false, true, true},
      {"at the east structure, preferred", {30, 0, 4}, true, true, true},
      {"where no structure is", {60, 5, 7}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted anew in each round, since the last case adds a structure.
    const std::size_t before = networkStructures().size();
    OxDbObjectId found;
    OxDbObjectId used;
    ASSERT_EQ(structureAt(c.point, L"Junction", found, used, c.preferEast ? east : west), Oxad::eOk);
    ASSERT_TRUE(used.isValid());
    if (c.expectFound) {
      EXPECT_EQ(found, used);
      EXPECT_EQ(used, c.expectEast ? east : west);
      EXPECT_EQ(networkStructures().size(), before);
      // The checks below apply to a newly made structure.
      continue;
    }
    EXPECT_TRUE(found.isNull()) << "a made structure is not reported as found";
    EXPECT_EQ(networkStructures().size(), before + 1);
    EvReadScope<PnDbStructure> made(used);
    EXPECT_NEAR(made->getLocation().x, c.point.x, 1e-9);
    EXPECT_NEAR(made->getLocation().y, c.point.y, 1e-9);
    EXPECT_EQ(made->getName(), L"Junction");
  }
}

// Making a structure changes the network, so a network opened for read must refuse and leave
// nothing behind.
TEST_F(PipeEndAtPoint, WithoutWriteAccessTheNetworkMakesNothing) {
  commit();
  const std::size_t before = networkStructures().size();
  // Both ids start with a valid value. The null checks below then prove that the refusal clears
  // them, which null starting values could not show.
  OxDbObjectId found = networkId;
  OxDbObjectId used = networkId;
  Oxad::ErrorStatus status = Oxad::eOk;
  {
    // The inner scope closes the network before the structures are counted.
    EvReadScope<PnDbNetwork> network(networkId);
    EXPECT_EQ(network->connectPipe(status, OxDbObjectId::kNull, {5, 5, 5}, L"", L"", 0.0, found, used, true, true),
              Oxad::eNotOpenForWrite);
  }
  EXPECT_EQ(status, Oxad::eNotOpenForWrite);
  EXPECT_TRUE(found.isNull());
  EXPECT_TRUE(used.isNull());
  EXPECT_EQ(networkStructures().size(), before);
}

// The pipe starts at (3, 4), five units from the structure at the origin. The requested point
// decides the match, not where the pipe end lies.
TEST_F(PipeEndAtPoint, AnEndJoinsTheStructureAtThePoint) {
  OxDbObjectId structure;
  OxDbObjectId pipe;
  ASSERT_EQ(addStructure({0, 0, 10}, structure), Oxad::eOk);
  ASSERT_EQ(addPipe({3, 4, 9}, {40, 0, 8}, pipe), Oxad::eOk);
  commit();
  const std::size_t before = networkStructures().size();
  ASSERT_EQ(joinAtPoint(pipe, 1, {0, 0, 0}), Oxad::eOk);
  commit();
  EXPECT_EQ(joinedAt(pipe, 1), structure);
  EXPECT_EQ(networkStructures().size(), before);
  EXPECT_EQ(endOf(pipe, 1).z, 9) << "the end keeps its elevation";
  // Joining one end leaves the other free.
  EXPECT_TRUE(joinedAt(pipe, 2).isNull());
}

// The point repeats the plan position of the pipe's end but has elevation 0. The new structure is
// placed at (20, 0), and the end must stay at 9 and not drop to the point's 0.
TEST_F(PipeEndAtPoint, AnEndWithNoStructureAtThePointJoinsANewOne) {
  OxDbObjectId pipe;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, pipe), Oxad::eOk);
  commit();
  const std::size_t before = networkStructures().size();
  ASSERT_EQ(joinAtPoint(pipe, 2, {20, 0, 0}), Oxad::eOk);
  commit();
  const OxDbObjectId made = joinedAt(pipe, 2);
  ASSERT_TRUE(made.isValid());
  EXPECT_EQ(networkStructures().size(), before + 1);
  EvReadScope<PnDbStructure> structure(made);
  EXPECT_NEAR(structure->getLocation().x, 20, 1e-9);
  EXPECT_NEAR(structure->getLocation().y, 0, 1e-9);
  EXPECT_EQ(endOf(pipe, 2).z, 9);
}
