// A pipe end joined to another pipe's end: to the structure there, or to a new structure the network makes.
#include <gtest/gtest.h>

#include "PnNetworkLayoutTestSupport.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

namespace {

class PipeToPipeEnd : public laytest::LayoutDrawing {
protected:
  OxDbObjectId joinedAt(const OxDbObjectId& pipeId, int slot) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    return pipe->getConnectedPartAt(slot);
  }
  OxGePoint3d endOf(const OxDbObjectId& pipeId, int end) {
    EvReadScope<PnDbPipe> pipe(pipeId);
    OxGePoint3d point;
    if (end == 1) pipe->getStartPoint(point);
    else pipe->getEndPoint(point);
    return point;
  }
  Oxad::ErrorStatus joinEnd(const OxDbObjectId& pipeId, int end, const OxDbObjectId& otherId, int otherEnd,
                            OxDbObjectId& made, bool replace = true) {
    EvWriteScope<PnDbPipe> pipe(pipeId);
    return pipe->connectToPipeEnd(end, otherId, otherEnd, L"Joint", L"", made, true, false, replace);
  }
};

}  // namespace

TEST_F(PipeToPipeEnd, OntoAFreeEndANewStructureJoinsBothPipes) {
  OxDbObjectId first;
  OxDbObjectId second;
  ASSERT_EQ(addPipe({0, 0, 10}, {20, 0, 9}, first), Oxad::eOk);
  ASSERT_EQ(addPipe({25, 3, 8.5}, {40, 0, 8}, second), Oxad::eOk);
  commit();
  OxDbObjectId made;
  const Oxad::ErrorStatus status = joinEnd(second, 1, first, 2, made);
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
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(joinedAt(third, 1), made);
  EXPECT_EQ(endOf(third, 1), OxGePoint3d(20, 0, 9.5));
  EXPECT_EQ(joinEnd(third, 1, first, 2, none, false), static_cast<Oxad::ErrorStatus>(3));
  EXPECT_EQ(joinEnd(third, 1, made, 2, none), static_cast<Oxad::ErrorStatus>(8)) << "a structure is no pipe";
}
