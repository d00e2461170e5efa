// PnProfileLabelCreationTest.cpp — pipe and structure profile labels: their creators on profile-view parts,
// the collectors by part and view, and the legacy label conversion through the filled slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "PnLabelTestSupport.h"
#include "ev/EvOpenScope.h"
#include "labels/PnDbPipeProfileLabel.h"
#include "labels/PnDbStructureProfileLabel.h"
#include "labels/PnLabelIds.h"
#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbProfileViewStyle.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnPipeBodiesTestSupport.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"
#include "profileview/PnProfilePartTestSupport.h"
#include "profileview/PnProfileViewSlots.h"

namespace {

namespace Id = PnLabelId;
using Imp = PnImpGraphProfileNetworkPart;

class ProfileLabels : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    pntest::PipeBodiesDrawing::SetUp();
    if (HasFatalFailure()) return;
    auto* alignment = new PnDbAlignment;
    alignment->setGeometry({{0, 0}, {100, 0}}, 0.0);
    ASSERT_EQ(oxdbAppendToModelSpace(&db, alignment, alignmentId), Oxad::eOk);
    alignment->close();
    viewId = addView();
    otherViewId = addView();
    pipePart = pntest::addProfilePartFor(db, addPipe({10, 0, 100}, {40, 0, 99}));
    structurePart = pntest::addProfilePartFor(db, addStructure({40, 0, 102}, 0.0, 102, 98));
    pipeStyle = labeltest::addLabelStyle(&db, Id::kPipeLabelStyle, L"Pipe", {{Id::kDimensionAnchorCode}});
    structureStyle = labeltest::addLabelStyle(&db, Id::kStructureLabelStyle, L"Structure", {{0}});
  }
  OxDbObjectId addView() {
    auto* view = new PnDbProfileView;
    view->setAlignment(alignmentId);
    PnLandStationElevationGraph graph;
    graph.origin = OxGePoint2d(1000, 500);
    graph.datumElevation = 90.0;
    view->setGraph(graph, 100.0, 20.0);
    view->setStyleId(PnDbProfileViewStyle::obtain(&db, 1.0, false));
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, view, id), Oxad::eOk);
    view->close();
    return id;
  }
  OxDbObjectId pipeLabel(double position, const OxDbObjectId& view) {
    return PnDbPipeProfileLabel::create(pipeStyle, pipePart, {}, view, {}, position, &db, 1, 0.0, false);
  }
  OxDbObjectId structureLabel(double position, const OxDbObjectId& view) {
    return PnDbStructureProfileLabel::create(structureStyle, structurePart, {}, view, {}, position,
                                             OxGeVector3d(0, 1, 0), &db, 1, 0.0, false);
  }
  std::size_t labelCount() {
    std::set<OxDbObjectId> ids;
    PnDbPipeProfileLabel::collectPipeProfileLabels(ids, {}, {}, &db, false);
    PnDbStructureProfileLabel::collectStructureProfileLabels(ids, {}, {}, &db, true);
    return ids.size();
  }
  static double anchorParameter(const PnDbFeatureLabel& label) {
    PnFeatureAnchorDefinition anchor;
    EXPECT_TRUE(label.getFirstAnchorDefinition(anchor));
    double parameter = -99;
    EXPECT_TRUE(anchor.getReal(Imp::kParameterId, parameter));
    return parameter;
  }

  OxDbObjectId alignmentId;
  OxDbObjectId viewId;
  OxDbObjectId otherViewId;
  OxDbObjectId pipePart;
  OxDbObjectId structurePart;
  OxDbObjectId pipeStyle;
  OxDbObjectId structureStyle;
};

TEST_F(ProfileLabels, CreatorsRefuseTheOtherKindOfPartAndNullIdsAndAddNothing) {
  const OxGeVector3d up(0, 1, 0);
  double position = 0.5;
  EXPECT_EQ(PnDbStructureProfileLabel::create(structureStyle, pipePart, {}, viewId, {}, 0.5, up, &db, 1, 0.0, false),
            OxDbObjectId::kNull);
  EXPECT_EQ(PnDbPipeProfileLabel::create(pipeStyle, structurePart, {}, viewId, {}, position, &db, 1, 0.0, false),
            OxDbObjectId::kNull);
  EXPECT_EQ(pipeLabel(0.5, OxDbObjectId::kNull), OxDbObjectId::kNull);
  EXPECT_EQ(structureLabel(0.5, OxDbObjectId::kNull), OxDbObjectId::kNull);
  EXPECT_EQ(PnDbPipeProfileLabel::create(OxDbObjectId::kNull, pipePart, {}, viewId, {}, position, &db, 1, 0.0, false),
            OxDbObjectId::kNull);
  EXPECT_EQ(labelCount(), 0u);
}

TEST_F(ProfileLabels, AStructureLabelIsClampedAPipeLabelKeepsItsPositionBothKeepWhatWasPassed) {
  const OxDbObjectId structureId = structureLabel(-0.5, viewId);
  double position = 1.6;
  const OxDbObjectId pipeId =
      PnDbPipeProfileLabel::create(pipeStyle, pipePart, {}, viewId, {alignmentId}, position, &db, 3, 2.5, false);
  ASSERT_FALSE(structureId.isNull());
  ASSERT_FALSE(pipeId.isNull());
  {
    // The id forms leave the labels closed.
    PnDbStructureProfileLabel* open = nullptr;
    ASSERT_EQ(PnDbStructureProfileLabel::open(open, structureId, OxDb::kForWrite), Oxad::eOk);
    open->close();
  }
  {
    const EvReadScope<PnDbStructureProfileLabel> label(structureId);
    EXPECT_EQ(anchorParameter(*label.get()), 0.0);
    EXPECT_EQ(label->getFeatureId(), structurePart);
    EXPECT_EQ(label->getStyleAttributeId(), Id::kStructureLabelStyle);
    EXPECT_EQ(label->getViewReference(), PnvObjectReference(viewId, {}, &db));
    EXPECT_EQ(label->placement().enumerationSetting, 1);
  }
  const EvReadScope<PnDbPipeProfileLabel> label(pipeId);
  EXPECT_EQ(anchorParameter(*label.get()), 1.6);
  std::uint32_t code = 0;
  ASSERT_TRUE(label->getAnchorCode(code));
  EXPECT_EQ(code, Id::kDimensionAnchorCode) << "the style's anchor point";
  EXPECT_EQ(label->getStyleAttributeId(), Id::kPipeLabelStyle);
  const PnvObjectReference view = label->getViewReference();
  EXPECT_EQ(view.id(), viewId);
  EXPECT_EQ(view.path(), std::vector<OxDbObjectId>{alignmentId});
  EXPECT_EQ(view.database(), &db);
  EXPECT_EQ(label->placement().enumerationSetting, 3);
  EXPECT_EQ(label->placement().realSetting, 2.5);
}

TEST_F(ProfileLabels, CollectorsFilterByPartAndViewAndClearUnlessAppending) {
  std::set<OxDbObjectId> ids{alignmentId};
  EXPECT_FALSE(PnDbStructureProfileLabel::collectStructureProfileLabels(ids, {}, {}, &db, false));
  EXPECT_TRUE(ids.empty());
  EXPECT_FALSE(PnDbStructureProfileLabel::collectStructureProfileLabels(ids, {}, {}, nullptr, true));

  const OxDbObjectId inView = structureLabel(0.5, viewId);
  const OxDbObjectId inOther = structureLabel(0.5, otherViewId);
  const OxDbObjectId pipeInView = pipeLabel(0.5, viewId);
  const struct {
    OxDbObjectId part;
    OxDbObjectId view;
    std::set<OxDbObjectId> expected;
  } cases[] = {
      {{}, {}, {inView, inOther}},
      {{}, viewId, {inView}},
      {structurePart, otherViewId, {inOther}},
      {pipePart, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PnDbStructureProfileLabel::collectStructureProfileLabels(ids, c.part, c.view, &db, false),
              !c.expected.empty());
    EXPECT_EQ(ids, c.expected);
  }
  EXPECT_TRUE(PnDbPipeProfileLabel::collectPipeProfileLabels(ids, pipePart, viewId, &db, true));
  EXPECT_EQ(ids, std::set<OxDbObjectId>{pipeInView}) << "appended to the empty set";
}

TEST_F(ProfileLabels, TheFilledSlotsMakeRealLabelsForTheLegacyConversion) {
  const PnProfileViewSlots& slots = pnProfileViewSlots();
  ASSERT_NE(slots.createPipeProfileLabel, nullptr);
  const double position = 0.25;
  PnDbFeatureLabel* pipe =
      slots.createPipeProfileLabel(false, pipeStyle, pipePart, {}, viewId, {}, &position, &db, 1, 0.0);
  ASSERT_NE(pipe, nullptr);
  EXPECT_TRUE(pipe->isKindOf(PnDbPipeProfileLabel::desc()));
  EXPECT_EQ(slots.setReferenceAlignment(pipe, alignmentId), Oxad::eOk);
  PnvObjectReference own;
  ASSERT_TRUE(PnDbPipeProfileLabel::cast(pipe)->getReferenceAlignment(own));
  EXPECT_EQ(own.id(), alignmentId);
  pipe->close();
  // No structure label on a pipe's part.
  EXPECT_EQ(slots.createStructureProfileLabel(false, structureStyle, pipePart, {}, viewId, {}, 0.5,
                                              OxGeVector3d(0, 1, 0), &db, 1, 0.0),
            nullptr);
  EXPECT_EQ(labelCount(), 1u);
}

}  // namespace
