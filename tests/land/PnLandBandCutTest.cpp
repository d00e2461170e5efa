// The band cut of a solid: one closed polyline per wire of each cut face, one hatch per face with those wires as loops.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "land/PnLandBandCut.h"
#include "ox/OxDb3dPolyline.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeExtents3d.h"
#include "ox/OxGeMatrix3d.h"
#include "solid/GkiBandCut.h"

namespace {

using Entities = std::vector<std::unique_ptr<OxDbEntity>>;

// The signed area of a closed polyline lying in the plane of the normal.
double areaOf(const OxDb3dPolyline& pline, const OxGeVector3d& normal) {
  OxGeVector3d sum;
  const auto& v = pline.vertices();
  for (std::size_t i = 0; i < v.size(); ++i) {
    const OxGeVector3d a = v[i].asVector();
    const OxGeVector3d b = v[(i + 1) % v.size()].asVector();
    sum += a.crossProduct(b);
  }
  return std::fabs(sum.dotProduct(normal)) / 2.0;
}

// A pipe-like horizontal cylinder along Y through the origin, radius r, length 10.
void makeHorizontalCylinder(OxDb3dSolid& solid, double r) {
  EXPECT_EQ(solid.createFrustum(10.0, r, r, r), Oxad::eOk);
  EXPECT_EQ(solid.transformBy(OxGeMatrix3d::rotation(std::numbers::pi / 2.0, OxGeVector3d::kXAxis)), Oxad::eOk);
}

TEST(PnLandBandCut, CutsAcrossAPipeIntoOneDiscOrARing) {
  const double r = 1.0;
  const double t = 0.25;
  struct Case {
    bool hollow;
    std::size_t outlines;
    double area;  // of all outlines, the ring's as outer less inner
  };
  for (const Case& c : {Case{false, 1, std::numbers::pi * r * r},
                        Case{true, 2, std::numbers::pi * (r * r - (r - t) * (r - t))}}) {
    OxDb3dSolid solid;
    makeHorizontalCylinder(solid, r);
    if (c.hollow) {
      ASSERT_EQ(solid.shell(-t), Oxad::eOk);
    }
    Entities outlines;
    Entities hatches;
    ASSERT_EQ(PnLandBandCut::cutSolid({-5, 0, 0}, {5, 0, 0}, -3.0, 3.0, solid, outlines, hatches), Oxad::eOk);
    ASSERT_EQ(outlines.size(), c.outlines) << c.hollow;
    ASSERT_EQ(hatches.size(), 1U);
    const auto* hatch = OxDbHatch::cast(hatches[0].get());
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->numLoops(), static_cast<int>(c.outlines));
    EXPECT_TRUE(hatch->isEvaluated());
    double area = 0.0;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
      const auto* pline = OxDb3dPolyline::cast(outlines[i].get());
      ASSERT_NE(pline, nullptr);
      EXPECT_TRUE(pline->isClosed());
      for (const OxGePoint3d& p : pline->vertices()) EXPECT_NEAR(p.y, 0.0, 1e-6) << "in the band's plane";
      area += (i == 0 ? 1.0 : -1.0) * areaOf(*pline, OxGeVector3d::kYAxis);
    }
    EXPECT_NEAR(area, c.area, c.area * 2e-3) << c.hollow;
    // The hatch lies where the outlines lie: its world extents are the disc's box.
    OxGeExtents3d box;
    ASSERT_EQ(hatch->getGeomExtents(box), Oxad::eOk);
    EXPECT_NEAR(box.minPoint().x, -r, 1e-3);
    EXPECT_NEAR(box.maxPoint().z, r, 1e-3);
    EXPECT_NEAR(box.maxPoint().y, 0.0, 1e-6);
  }
}

TEST(PnLandBandCut, MissesGiveNothingToCutWithOrWithoutTheBoxTest) {
  OxDb3dSolid solid;
  makeHorizontalCylinder(solid, 1.0);
  struct Case {
    OxGePoint3d from, to;
    double low, high;
  };
  for (const bool boxTestOff : {false, true}) {
    gkiSetBandBoxTestOff(boxTestOff);
    for (const Case& c : {Case{{-5, 8, 0}, {5, 8, 0}, -3.0, 3.0},   // beside the solid
                          Case{{-5, 0, 0}, {5, 0, 0}, 4.0, 6.0},    // above it
                          Case{{2, 0, 0}, {2, 0, 0}, -3.0, 3.0},    // no plan length
                          Case{{-5, 0, 0}, {5, 0, 0}, 1.0, 1.0}}) {  // no height
      Entities outlines;
      Entities hatches;
      EXPECT_EQ(PnLandBandCut::cutSolid(c.from, c.to, c.low, c.high, solid, outlines, hatches), Oxad::eNothingToCut);
      EXPECT_TRUE(outlines.empty());
      EXPECT_TRUE(hatches.empty());
    }
  }
  gkiSetBandBoxTestOff(false);
  Entities outlines;
  Entities hatches;
  const OxDb3dSolid empty;
  EXPECT_EQ(PnLandBandCut::cutSolid({-5, 0, 0}, {5, 0, 0}, -3, 3, empty, outlines, hatches),
            Oxad::eNothingToCut)
      << "an empty solid";
}

TEST(PnLandBandCut, ABandAlongAnUprightBodyKeepsItsHeightBetweenTheElevations) {
  OxDb3dSolid solid;
  solid.setBody(GkiBody::box(0, -1, 40, 4, 2, 4));  // z 40..44
  Entities outlines;
  Entities hatches;
  ASSERT_EQ(PnLandBandCut::cutSolid({-1, 0, 0}, {6, 0, 0}, 39.4, 44.6, solid, outlines, hatches), Oxad::eOk);
  ASSERT_EQ(outlines.size(), 1U);
  OxGeExtents3d box;
  ASSERT_EQ(outlines[0]->getGeomExtents(box), Oxad::eOk);
  EXPECT_NEAR(box.minPoint().z, 40.0, 1e-6);
  EXPECT_NEAR(box.maxPoint().z, 44.0, 1e-6);
  EXPECT_NEAR(box.minPoint().x, 0.0, 1e-6);
  EXPECT_NEAR(box.maxPoint().x, 4.0, 1e-6);
  // Cut short by the band's ends and its top.
  Entities shortOutlines;
  Entities shortHatches;
  ASSERT_EQ(PnLandBandCut::cutSolid({1, 0, 0}, {3, 0, 0}, 39.0, 42.0, solid, shortOutlines, shortHatches), Oxad::eOk);
  OxGeExtents3d cut;
  ASSERT_EQ(shortOutlines[0]->getGeomExtents(cut), Oxad::eOk);
  EXPECT_NEAR(cut.minPoint().x, 1.0, 1e-6);
  EXPECT_NEAR(cut.maxPoint().x, 3.0, 1e-6);
  EXPECT_NEAR(cut.maxPoint().z, 42.0, 1e-6);
}

}  // namespace
