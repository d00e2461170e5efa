// A structure's outline seen across a view: its part definition's outline when its body cannot be turned or outlined.
#include <gtest/gtest.h>

#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ox/OxGeExtents2d.h"
#include "ox/OxGeLineSeg3d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "parts/PnPlacedPartsTestSupport.h"
#include "profileview/PnViewPartGeometry.h"

namespace {

class AlignedPartOutline : public pntest::PlacedPartsDrawing {
protected:
  // A structure without a body block; its definition keeps the front view of a box 2 wide
  // and 3 deep below the rim when `withOutline`.
  OxDbObjectId structure(bool withOutline) {
    static int count = 0;
    const OxDbObjectId definition = addDefinitionOf(L"Outlined " + std::to_wstring(++count), L"Structure_Domain",
                                                    L"Struct_General", {});
    if (withOutline) {
      EvCurveSet edges;
      const OxGePoint3d corners[] = {{-1, 0, 0}, {1, 0, 0}, {1, 0, -3}, {-1, 0, -3}};
      for (int i = 0; i < 4; ++i) edges.addLine(OxGeLineSeg3d(corners[i], corners[(i + 1) % 4]), 100);
      EvWriteScope<PnDbNetworkPartDef> part(definition);
      EXPECT_EQ(part->getViewDefForWrite()->setOutline(&edges), Oxad::eOk);
    }
    return addStructure({5, 5, 10}, 0.0, 10, 7, definition);
  }
};

TEST_F(AlignedPartOutline, WithoutABodyTheDefinitionsOutlineStandsIn) {
  EvPlanOutline outline;
  outline.addRectangle(9, 9, 0, {0, 0});  // what the outline held before is replaced
  ASSERT_EQ(getAlignedPartSolid(structure(true), OxGeVector3d::kYAxis, outline), Oxad::eOk);
  ASSERT_EQ(outline.rings().size(), 1u);
  const OxGeExtents2d box = outline.extents();
  EXPECT_TRUE(box.minPoint().isEqualTo({-1, -3}));
  EXPECT_TRUE(box.maxPoint().isEqualTo({1, 0}));
}

TEST_F(AlignedPartOutline, WithoutEitherTheFailureIsReportedOnAnEmptyOutline) {
  EvPlanOutline outline;
  outline.addRectangle(9, 9, 0, {0, 0});
  EXPECT_NE(getAlignedPartSolid(structure(false), OxGeVector3d::kYAxis, outline), Oxad::eOk);
  EXPECT_TRUE(outline.isEmpty());
  // An id that is no structure fails its open and leaves the outline alone.
  EvPlanOutline untouched;
  untouched.addRectangle(1, 1, 0, {0, 0});
  EXPECT_NE(getAlignedPartSolid(OxDbObjectId(), OxGeVector3d::kYAxis, untouched), Oxad::eOk);
  EXPECT_EQ(untouched.rings().size(), 1u);
}

}  // namespace
