// PnSectionLabelPlacementTest.cpp — section labels moved and dragged to points along and off their part's label line.
#include <gtest/gtest.h>

#include "labels/PnDbStructureSectionLabel.h"
#include "labels/PnImpPartSectionLabel.h"
#include "labels/PnLabelIds.h"
#include "sectionview/PnSectionCutTestSupport.h"

namespace {

// A structure 1.5 across and 4 high, cut in a view at factor 1: drawn at (30, 56..60),
// its outline's centre (30, 58); its section label in that view.
class SectionLabelAtPoint : public pntest::SectionCutDrawing {
protected:
  // The structure has to exist and have its cut stored before the label is created, because the
  // label's line comes from the structure as drawn in this view. That line runs from the outline's
  // centre (30, 58) up to its top (30, 60), a length of 2.
  void SetUp() override {
    SectionCutDrawing::SetUp();
    setLine({{-50, 0, 0}}, {{50, 0, 0}});
    setView({0, 0, 0}, -30, 30, 0, 1.0);
    const OxDbObjectId definition = addDefinitionOf(
        L"Bodiless", L"Structure_Domain", L"Struct_General",
        {pntest::textField(L"StructBoundingShape", L"BoundingShape_Cylinder"), mm(L"StructDiameter", 1500),
         mm(L"StructHeight", 4000)});
    structure = addStructure({0, 0, 30}, 0.0, 30, 26, definition);
    storeCut(structure, PnSectionPartCut::kStructure, {0, 0, 60}, 0, {-1, 0, 0});
    PnSectionLabelCreation args;
    args.styleId = structure;  // any object stands in for the style here
    args.sectionId = sectionId;
    args.partId = structure;
    args.viewId = viewId;
    args.database = &db;
    args.closeAfter = true;
    PnDbStructureSectionLabel* label = PnDbStructureSectionLabel::create(args);
    ASSERT_NE(label, nullptr);
    labelId = label->objectId();
  }
  // The component's anchor ratio (-1 when missing).
  static double ratioOf(const PnImpPartSectionLabel& imp) {
    // Points on the line give ratios from 0 to 1, so -1 can't be mistaken for a real one.
    double ratio = -1.0;
    if (const PnFeatureLabelComponent* entry = imp.component(0)) entry->anchor.getReal(0x02001026, ratio);
    return ratio;
  }
  OxDbObjectId structure, labelId;
};

TEST_F(SectionLabelAtPoint, APointAlongTheLineAnchorsThereWithoutOffset) {
  PnOpenedObject<PnDbStructureSectionLabel> open(labelId, OxDb::kForWrite);
  auto* imp = dynamic_cast<PnImpPartSectionLabel*>(open->implementation());
  ASSERT_NE(imp, nullptr);
  // The flag is set by hand first. Without that, reading 0 after the move would prove nothing.
  PnAttribute flag(PnImpPartSectionLabel::kDraggedFlagId);
  flag.setBoolValue(true);
  ASSERT_TRUE(imp->setEntryValue(0, flag));
  // The ratio is the distance from the line's start divided by its length: (59 - 58) / 2 = 0.5.
  ASSERT_EQ(imp->moveToPoint(0, {30, 59, 0}), Oxad::eOk);
  EXPECT_NEAR(ratioOf(*imp), 0.5, 1e-9);
  EXPECT_TRUE(imp->component(0)->offset.isZeroLength());
  PnAttribute read(PnImpPartSectionLabel::kDraggedFlagId);
  ASSERT_TRUE(imp->getEntryValue(0, PnImpPartSectionLabel::kDraggedFlagId, read));
  EXPECT_EQ(read.intValue(), 0) << "moveToPoint clears the dragged flag";
  // A copy goes into dragToPoint, while the ratio is read from the component itself, so the check
  // shows that the drag changed the stored anchor: (58.5 - 58) / 2 = 0.25.
  PnFeatureAnchorDefinition anchor = imp->component(0)->anchor;
  ASSERT_EQ(imp->dragToPoint(0, {30, 58.5, 0}, anchor), Oxad::eOk);
  EXPECT_NEAR(ratioOf(*imp), 0.25, 1e-9);
}

TEST_F(SectionLabelAtPoint, APointOffTheLineAnchorsAtItsEnd) {
  PnOpenedObject<PnDbStructureSectionLabel> open(labelId, OxDb::kForWrite);
  auto* imp = dynamic_cast<PnImpPartSectionLabel*>(open->implementation());
  ASSERT_NE(imp, nullptr);
  PnFeatureAnchorDefinition anchor = imp->component(0)->anchor;
  // The point is 2 above the line's end at y = 60. The ratio stops at 1.0 and the remaining (0, 2,
  // 0) becomes the offset, so anchor and offset together still give the point.
  ASSERT_EQ(imp->dragToPoint(0, {30, 62, 0}, anchor), Oxad::eOk);
  EXPECT_NEAR(ratioOf(*imp), 1.0, 1e-9);
  EXPECT_TRUE(imp->component(0)->offset.isEqualTo({0, 2, 0})) << "the point kept as the offset from the line's end";
  // moveToPoint treats the two cases differently: on the line it clears the dragged flag, off the
  // line it sets it and stores the point itself.
  ASSERT_EQ(imp->moveToPoint(0, {30, 63, 0}), Oxad::eOk);
  EXPECT_TRUE(imp->component(0)->dragged) << "moveToPoint hands the point to the label base";
  EXPECT_TRUE(imp->component(0)->draggedLocation.isEqualTo({30, 63, 0}));
}

TEST_F(SectionLabelAtPoint, WithoutItsNetworkTheLabelStaysAsItWas) {
  PnOpenedObject<PnDbStructureSectionLabel> open(labelId, OxDb::kForWrite);
  auto* imp = dynamic_cast<PnImpPartSectionLabel*>(open->implementation());
  const double before = ratioOf(*imp);
  // The feature is set to the bare structure, with no path through the section pipe network, so
  // the label has no cut to take its line from.
  ASSERT_EQ(open->setFeature(structure, {}, nullptr, false), Oxad::eOk);
  PnFeatureAnchorDefinition anchor = imp->component(0)->anchor;
  EXPECT_NE(imp->dragToPoint(0, {30, 59, 0}, anchor), Oxad::eOk);
  EXPECT_NE(imp->moveToPoint(0, {30, 59, 0}), Oxad::eOk);
  // Compared exactly, because a failed call must not write the ratio at all, not even a value
  // close to the old one.
  EXPECT_EQ(ratioOf(*imp), before);
  EXPECT_FALSE(imp->component(0)->dragged);
}

}  // namespace
