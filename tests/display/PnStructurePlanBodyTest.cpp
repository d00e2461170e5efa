// The plan body of a structure for a display context, as the network utilities hand it out.
#include <gtest/gtest.h>

#include <memory>

#include "ev/EvPlanOutline.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "ox/OxGeExtents2d.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartsTestSupport.h"
#include "pnv/PnvDrawingSettings.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "style/PnDbStructureStyle.h"
#include "style/PnStructureStyleOptionIds.h"
#include "style/PnStyleOptionTable.h"

namespace {

namespace Opt = PnStructureStyleOption;

// A structure at (20, 0, 10) of the standard style that kept a body outline 2 x 2 and a
// symbol outline 1 x 1 about its location.
class StructurePlanBody : public ::testing::Test {
protected:
  // The two outlines go straight onto the implementation object, in drawing coordinates: the body
  // from 19 to 21 in x and -1 to 1 in y, the symbol from 19.5 to 20.5 and -0.5 to 0.5.
  void SetUp() override {
    styleId = PnDbStructureStyle::getDefaultStyleId(&db, true);
    auto* structure = new PnDbStructure;
    ASSERT_EQ(structure->setLocation({20, 0, 10}), Oxad::eOk);
    ASSERT_EQ(structure->setStyleId(styleId), Oxad::eOk);
    PnImpStructure::cast(structure->implementation())
        ->setOutlines(std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::rectangle({19, -1}, {21, 1})}),
                      std::make_unique<EvPlanOutline>(std::vector{EvPlanRing::rectangle({19.5, -0.5}, {20.5, 0.5})}));
    // The append fills structureId, through which the tests reach the structure; the pointer is
    // not used after the close.
    ASSERT_EQ(oxdbAppendToModelSpace(&db, structure, structureId), Oxad::eOk);
    structure->close();
  }
  // The style shows its plan symbol as a block 2 high, sized to 10 % of the view; the
  // plan body component as asked.
  void symbolSizedToTheView(bool bodyShown) {
    // The block is made on the first call in a test and reused on the next, so a test can switch
    // the body on and off without adding a second block named Symbol.
    if (block.isNull()) block = pntest::addBlock(db, L"Symbol", {{GkiBody::box(0, 0, 0, 2, 2, 1)}});
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, Opt::kPlanSymbolBlockId, block));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, Opt::kPlanViewOptions, 1));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, Opt::kPlanSizeType, 3));
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, Opt::kPlanSizePercent, 0.1));
    style->getDisplayComponent(0, PnDbStyle::kPlanView)->setVisible(true);
    style->getDisplayComponent(2, PnDbStyle::kPlanView)->setVisible(bodyShown);
  }
  // Joins the extents of all rings into one box, so a test sees how far the plan body reaches but
  // not how many rings it has. A null body is reported as a failure and skipped, not dereferenced.
  OxGeExtents2d extentsOf(const EvStreamOxad* context) {
    std::unique_ptr<EvPlanOutline> body;
    PnNetworkUtils::buildStructurePlanBody(structureId, context, body);
    EXPECT_NE(body, nullptr);
    OxGeExtents2d box;
    if (body != nullptr)
      for (const EvPlanRing& ring : body->rings()) box.addExt(ring.extents());
    return box;
  }
  static void expectBox(const OxGeExtents2d& box, OxGePoint2d low, OxGePoint2d high) {
    EXPECT_TRUE(box.minPoint().isEqualTo(low)) << box.minPoint().x << " " << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo(high)) << box.maxPoint().x << " " << box.maxPoint().y;
  }

  OxDbDatabase db;
  OxDbObjectId styleId;
  OxDbObjectId structureId;
  OxDbObjectId block;
};

TEST_F(StructurePlanBody, WithoutAViewSizedSymbolItIsTheStructuresPlanOutline) {
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  expectBox(extentsOf(&stream), {19, -1}, {21, 1});
  expectBox(extentsOf(nullptr), {19, -1}, {21, 1});
  // An outline that already exists goes in, so the null check below proves that the call clears it
  // and does not merely leave it alone.
  std::unique_ptr<EvPlanOutline> none(new EvPlanOutline);
  PnNetworkUtils::buildStructurePlanBody(OxDbObjectId::kNull, &stream, none);
  EXPECT_EQ(none, nullptr) << "nothing for a structure that does not open";
}

TEST_F(StructurePlanBody, AViewSizedSymbolIsScaledAboutTheLocationAndUnitedWithTheShownBody) {
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setViewHeight(60.0);  // the block 6 high: scale 3
  symbolSizedToTheView(false);
  // The 1 x 1 symbol outline times 3 is 3 x 3 about (20, 0), hence 20 - 1.5 = 18.5 and 20 + 1.5 =
  // 21.5.
  expectBox(extentsOf(&stream), {18.5, -1.5}, {21.5, 1.5});
  symbolSizedToTheView(true);
  stream.setViewHeight(80.0);  // scale 4: the symbol 4 x 4 covers the body
  expectBox(extentsOf(&stream), {18, -2}, {22, 2});
  stream.setViewHeight(10.0);  // scale 0.5: the body stands out of the symbol
  // The symbol shrinks to 0.5 x 0.5, from 19.75 to 20.25 in x, which lies inside the 2 x 2 body,
  // so the union has the body's box.
  expectBox(extentsOf(&stream), {19, -1}, {21, 1});
}

TEST_F(StructurePlanBody, InAPaperLayoutTheDrawingScaleSymbolFactorScalesItAboutTheLocation) {
  {
    PnOpenedObject<PnDbStructureStyle> style(styleId, OxDb::kForWrite);
    // This local hides the member of the same name, which stays null in this test.
    const OxDbObjectId block = pntest::addBlock(db, L"Symbol", {{GkiBody::box(0, 0, 0, 2, 2, 1)}});
    ASSERT_TRUE(PnStyleOptionTable::setId(*style, Opt::kPlanSymbolBlockId, block));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, Opt::kPlanViewOptions, 1));
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, Opt::kPlanSizeType, 0));  // by the drawing scale
  }
  EvStreamOxad stream(EvStreamOxad::Kind::eDraw, &db);
  stream.setStyleScale(3.0);
  expectBox(extentsOf(&stream), {19, -1}, {21, 1});  // model space
  stream.setPaperLayout(true);
  // The body outline is scaled too: its half width 1 times 3 gives 20 - 3 = 17 and 20 + 3 = 23.
  // The 1 x 1 symbol outline alone would reach only from 18.5 to 21.5.
  expectBox(extentsOf(&stream), {17, -3}, {23, 3});
}

}  // namespace
