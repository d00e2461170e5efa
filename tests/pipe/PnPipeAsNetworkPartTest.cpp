// The pipe as its network and the part model ask it: joining the network's pipe list, and the part base's questions answered from its centreline and part data.
#include <gtest/gtest.h>

#include "parts/PnNetworkPartViewDef.h"

#include "ox/OxGeCircArc3d.h"

#include "ev/EvCurveSet.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "land/PnDbAlignment.h"
#include "network/PnNetworkTestSupport.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnPartsTestSupport.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "pipe/PnPipeBaseHelper.h"
#include "pnv/PnvReferenceLock.h"

namespace {

const double kHalfRoot = std::sqrt(0.5);

class PipeAsNetworkPart : public pntest::NetworkDrawing {
protected:
  // The quarter of the circle of radius 10 about the origin from -45 to 45 degrees,
  // counter-clockwise, falling from 10 to 6; its chord is the line x = 10 * sqrt(0.5).
  OxDbObjectId addCurvedPipe() {
    auto* pipe = new PnDbPipe;
    EXPECT_EQ(pipe->setEntityType(PnPipeBaseHelper::kCurvedPipe), Oxad::eOk);
    EXPECT_EQ(pipe->setCurvePt1Pt2Bulge({10 * kHalfRoot, -10 * kHalfRoot, 10}, {10 * kHalfRoot, 10 * kHalfRoot, 6},
                                        std::tan(std::numbers::pi / 8)),
              Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, id), Oxad::eOk);
    return id;
  }
  OxDbObjectId addAlignmentAlong(const std::vector<OxGePoint2d>& vertices) {
    const OxDbObjectId id = addAlignment(L"Centre");
    PnOpenedObject<PnDbAlignment> alignment(id, OxDb::kForWrite);
    EXPECT_EQ(alignment->setGeometry(vertices, 0.0), Oxad::eOk);
    return id;
  }
  // The crossings the part base's question gives for the pipe and the entity.
  static Oxad::ErrorStatus crossings(const OxDbObjectId& pipeId, const OxDbObjectId& entityId,
                                     std::vector<OxGePoint3d>& points) {
    PnOpenedObject<PnDbNetworkPartBase> part(pipeId, OxDb::kForRead);
    PnOpenedObject<OxDbEntity> entity(entityId, OxDb::kForRead);
    EXPECT_TRUE(part && entity);
    return part->intersectWithInPlan(entity.get(), 0, points);
  }
  static Oxad::ErrorStatus addToNetwork(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    EXPECT_TRUE(pipe);
    Oxad::ErrorStatus status = Oxad::eOk;
    pipe->addToNetwork(status);
    return status;
  }
  static void setNetwork(const OxDbObjectId& pipeId, const OxDbObjectId& networkId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->setNetworkId(networkId), Oxad::eOk);
  }
};

TEST_F(PipeAsNetworkPart, APipeEntersItsNetworksPipeListOnceAndNeverALockedCopys) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 9});
  EXPECT_EQ(addToNetwork(pipe), Oxad::eNullObjectId) << "no network to open";
  setNetwork(pipe, network);
  EXPECT_EQ(addToNetwork(pipe), Oxad::eOk);
  EXPECT_EQ(addToNetwork(pipe), Oxad::eOk);
  EXPECT_EQ(pipesOf(network), std::vector<OxDbObjectId>{pipe});

  const OxDbObjectId other = addPipe({10, 0, 9}, {20, 0, 8});
  setNetwork(other, network);
  ASSERT_TRUE(PnvReferenceLock::setLocked(network, true));
  EXPECT_EQ(addToNetwork(other), Oxad::eLockedReferenceCopy);
  PnvReferenceLock::setLocked(network, false);
  EXPECT_EQ(pipesOf(network), std::vector<OxDbObjectId>{pipe});

  // A pipe outside a drawing has no id to list.
  PnDbPipe loose;
  ASSERT_EQ(loose.setNetworkId(network), Oxad::eOk);
  Oxad::ErrorStatus status = Oxad::eOk;
  loose.addToNetwork(status);
  EXPECT_EQ(status, Oxad::eNullObjectId);
  EXPECT_EQ(pipesOf(network), std::vector<OxDbObjectId>{pipe});
}

TEST_F(PipeAsNetworkPart, ThePartBaseGetsTheBulgeOfACurvedPipeOnly) {
  const OxDbObjectId curved = addCurvedPipe();
  const OxDbObjectId straight = addPipe({0, 0, 10}, {10, 0, 9});
  PnOpenedObject<PnDbNetworkPartBase> part(curved, OxDb::kForRead);
  double bulge = 7.0;
  ASSERT_TRUE(part->getBulge(bulge));
  EXPECT_NEAR(bulge, std::tan(std::numbers::pi / 8), 1e-12);
  PnOpenedObject<PnDbNetworkPartBase> line(straight, OxDb::kForRead);
  bulge = 7.0;
  EXPECT_FALSE(line->getBulge(bulge));
  EXPECT_EQ(bulge, 7.0);
}

TEST_F(PipeAsNetworkPart, TheExtentsOfACurvedPipeHoldItsPlanArcBetweenItsEndElevations) {
  const auto extentsOf = [](const OxDbObjectId& id) {
    PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead);
    OxGeExtents3d extents;
    EXPECT_EQ(part->getPipeExtents(extents), Oxad::eOk);
    return extents;
  };
  // The arc reaches x = 10 where it crosses the X axis, beyond both ends.
  const OxGeExtents3d arc = extentsOf(addCurvedPipe());
  EXPECT_NEAR(arc.minPoint().distanceTo({10 * kHalfRoot, -10 * kHalfRoot, 6}), 0.0, 1e-9);
  EXPECT_NEAR(arc.maxPoint().distanceTo({10, 10 * kHalfRoot, 10}), 0.0, 1e-9);
  // A straight pipe: the box of its ends.
  const OxGeExtents3d line = extentsOf(addPipe({1, 2, 3}, {4, 6, 2}));
  EXPECT_EQ(line.minPoint(), OxGePoint3d(1, 2, 2));
  EXPECT_EQ(line.maxPoint(), OxGePoint3d(4, 6, 3));
}

TEST_F(PipeAsNetworkPart, ACurvedPipeCrossesAnAlignmentAlongItsArcNotItsChord) {
  const OxDbObjectId pipe = addCurvedPipe();
  // Along the X axis: once, half way round, where the pipe is at 8.
  std::vector<OxGePoint3d> points;
  ASSERT_EQ(crossings(pipe, addAlignmentAlong({{0, 0}, {20, 0}}), points), Oxad::eOk);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_NEAR(points[0].distanceTo({10, 0, 8}), 0.0, 1e-9);
  // The line x = 9.5, beyond the chord, twice, in order from the start.
  points.clear();
  ASSERT_EQ(crossings(pipe, addAlignmentAlong({{9.5, -10}, {9.5, 10}}), points), Oxad::eOk);
  ASSERT_EQ(points.size(), 2u);
  const double angle = std::acos(0.95);
  const double share = (std::numbers::pi / 4 - angle) / (std::numbers::pi / 2);
  EXPECT_NEAR(points[0].distanceTo({9.5, -10 * std::sin(angle), 10 - 4 * share}), 0.0, 1e-9);
  EXPECT_NEAR(points[1].distanceTo({9.5, 10 * std::sin(angle), 6 + 4 * share}), 0.0, 1e-9);
  // Another entity is not crossed, and nothing is added.
  points.clear();
  EXPECT_EQ(crossings(pipe, addNetwork(L"Storm"), points), Oxad::eNotImplemented);
  EXPECT_TRUE(points.empty());
  // A straight pipe crosses along its segment.
  ASSERT_EQ(crossings(addPipe({0, -5, 10}, {0, 5, 8}), addAlignmentAlong({{-10, 0}, {10, 0}}), points), Oxad::eOk);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], OxGePoint3d(0, 0, 9));
}

TEST_F(PipeAsNetworkPart, APipesOuterSizeAndBodyComeFromItsPartDataWhateverItsDomainSays) {
  // A definition with a shape and sizes but without the catalog's domain and part type.
  const OxDbObjectId definition =
      addDefinition(L"Pipe 0.5", {pntest::makeReal(L"PipeInnerDiameter", 0, 0.5, L"m"),
                                  pntest::makeReal(L"WallThickness", 0, 0.05, L"m"),
                                  pntest::textField(L"SweptShape", L"SweptShape_Circular")});
  {
    // The inner cross-section the body sweeps, grown by the wall.
    EvCurveSet shape;
    shape.addCircle(OxGeCircArc3d(OxGePoint3d::kOrigin, OxGeVector3d::kZAxis, OxGeVector3d::kXAxis, 0.25), 1);
    EvWriteScope<PnDbNetworkPartDef> part(definition);
    ASSERT_EQ(part->getViewDefForWrite()->setShape(&shape), Oxad::eOk);
  }
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 10}, definition);
  PnOpenedObject<PnDbNetworkPartBase> part(pipe, OxDb::kForRead);
  EXPECT_EQ(part->getPartDomain(), 0);
  EXPECT_NEAR(part->getOuterDiameterOrWidth(), 0.6, 1e-12);
  Oxad::ErrorStatus status = Oxad::eOk;
  OxDb3dSolid body;
  part->getBodySolid(status, body);
  ASSERT_EQ(status, Oxad::eOk);
  OxGeExtents3d extents;
  ASSERT_EQ(body.getGeomExtents(extents), Oxad::eOk);
  EXPECT_NEAR(extents.maxPoint().z - extents.minPoint().z, 0.6, 1e-4);
}

}  // namespace
