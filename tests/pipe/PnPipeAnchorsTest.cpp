// The pipe's label anchors: codes, groups, descriptions, evaluation, dragging and values read at them.
#include <gtest/gtest.h>

#include "PnPipeBodiesTestSupport.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnFeatureAnchor.h"
#include "pnv/PnFeatureAnchorDefinition.h"
#include "pnv/PnvAnchorPosition.h"

namespace {

namespace Attr = PnPipeAttributeId;
using Definition = PnFeatureAnchorDefinition;

// Checks how a pipe places, describes and moves the anchors of its labels, and how an anchor
// changes the values read from the pipe. One sloped pipe from (0, 0, 10) to (10, 0, 8) serves the
// drawing tests: anchorOf builds a definition on it, evaluate asks the pipe for the anchor's
// position, and pointAt gives the point on the pipe that the position is compared with. The
// definition carries the state, namely its parameter, location and reverse flag, so dragging an
// anchor writes to the definition while the pipe is open for reading only.
class PipeAnchors : public pntest::PipeBodiesDrawing {
protected:
  void SetUp() override {
    PipeBodiesDrawing::SetUp();
    m_pipe = addPipe({0, 0, 10}, {10, 0, 8}, circularPipeDefinition(0.3, 0.05));
  }
  // A feature anchor of the pipe with the code (and parameter when given).
  Definition anchorOf(std::uint32_t code, const double* parameter = nullptr) const {
    Definition definition = Definition::makeFeatureAnchor(PnvObjectPath::of(m_pipe), OxGeVector3d::kYAxis, code);
    // Without a parameter the definition holds no value under this id at all, which is what the
    // tests of the default and of the refused move depend on.
    if (parameter != nullptr) definition.setReal(Definition::kParameterId, *parameter);
    return definition;
  }
  OxGePoint3d pointAt(double t, int kind, const OxGeVector3d& cut = OxGeVector3d::kZAxis) const {
    PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
    OxGePoint3d point;
    EXPECT_EQ(pipe->getPointAtParam(t, point, kind, cut), Oxad::eOk);
    return point;
  }
  Oxad::ErrorStatus evaluate(int kind, const Definition& definition, PnvAnchorPosition& position) const {
    PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
    // The cut along z is the default of pointAt too; the two agree only when they use the same cut
    // and the same kind.
    return pipe->getAnchorPosition(kind, definition, position, OxGeVector3d::kZAxis);
  }
  OxDbObjectId m_pipe;
};

}  // namespace

TEST(PipeAnchorCodes, GenericCodesGroupsAndPipeAnchors) {
  struct Remap {
    std::uint32_t id;
    std::uint32_t generic;
  };
  // A code may also stand for itself, as 0x0800B176 does, and several codes may share one generic
  // code: 0x0800B630, 0x0800B635 and 0x0800B179 all give 0x0800B174.
  for (const Remap& r : {Remap{0x0800B633, 0x0800B177}, Remap{0x0800B630, 0x0800B174}, Remap{0x0800B635, 0x0800B174},
                         Remap{0x0800B636, 0x0800B175}, Remap{0x0800B176, 0x0800B176}, Remap{0x0800B179, 0x0800B174}})
    EXPECT_EQ(remapPipeAnchorAttributeId(r.id), r.generic) << std::hex << r.id;
  struct Group {
    std::set<std::uint32_t> ids;
    std::uint32_t group;
  };
  // A set is reduced to one code: a lone 0x0800B637 is returned as it is and an empty set gives
  // 0x0800B174. A pair need not give a generic code, since {0x0800B633, 0x0800B634} gives
  // 0x0800B630, while {0x0800B630, 0x0800B635} gives the 0x0800B174 both remap to.
  const Group groups[] = {
      {{0x0800B633, 0x0800B634}, 0x0800B630}, {{0x0800B633, 0x0800B638}, 0x0800B177},
      {{0x0800B634, 0x0800B638}, 0x0800B174}, {{0x0800B631, 0x0800B636}, 0x0800B175},
      {{0x0800B630, 0x0800B635}, 0x0800B174}, {{}, 0x0800B174},
      {{0x0800B637}, 0x0800B637},
  };
  for (const Group& g : groups) EXPECT_EQ(PnDbPipe::getAnchorGroup(g.ids), g.group);
  EXPECT_FALSE(PnDbPipe::isNonPipeAnchorId(0x0800B630));
  EXPECT_FALSE(PnDbPipe::isNonPipeAnchorId(0x0800B639));
  EXPECT_TRUE(PnDbPipe::isNonPipeAnchorId(0x0800B174));
  // Starts at 7 to show that a refused type resets the result to 0 instead of leaving it.
  std::uint32_t type = 7;
  EXPECT_FALSE(PnDbPipe::getSupportedAnchorType(0x7000, type));
  EXPECT_EQ(type, 0u);
  EXPECT_TRUE(PnDbPipe::getSupportedAnchorType(0x5000, type));
  EXPECT_EQ(type, 0x5000u);
  std::uint32_t twin = 0;
  PnDbPipe::swapStartEndAttributeId(Attr::kPipeEndOffsetSide, twin);
  EXPECT_EQ(twin, Attr::kPipeStartOffsetSide);
  // Here the result still holds the answer of the call before, so a caller has to set it
  // beforehand to tell that an id has no twin.
  PnDbPipe::swapStartEndAttributeId(Attr::kPipeSlope, twin);
  EXPECT_EQ(twin, Attr::kPipeStartOffsetSide) << "no twin: untouched";
}

TEST_F(PipeAnchors, AStartOuterBottomAnchorLiesAtTheStartWhateverTheDefinitionSays) {
  // The outer bottom lies half the outer height off the centreline's start.
  const OxGePoint3d start = pointAt(0.0, 4, OxGeVector3d::kXAxis);
  // The outer height is 0.3 + 2 * 0.05 = 0.4, and half of it is 0.2.
  EXPECT_NEAR(start.distanceTo({0, 0, 10}), 0.2, 1e-9);
  PnvAnchorPosition position;
  {
    PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
    ASSERT_EQ(pipe->getAnchorDefinition(PnvObjectPath::of(m_pipe), OxGeVector3d::kXAxis, 0x0800B633, position),
              Oxad::eOk);
  }
  EXPECT_TRUE(position.valid);
  EXPECT_NEAR(position.point.distanceTo(start), 0.0, 1e-9);
  // Compared as a whole, so a further flag would fail the test as surely as a lacking one.
  EXPECT_EQ(position.flags, PnvAnchorPosition::kPointFound | PnvAnchorPosition::kFlowPointsSet);
  EXPECT_FALSE(position.hasCenter) << "a straight pipe has no centre";
  // The direction is a unit vector along the slope: 10 over the true length of about 10.198 gives
  // about 0.981, where a plan direction would give 1.
  EXPECT_NEAR(position.direction.x, 10.0 / std::hypot(10.0, 2.0), 1e-9);
  // The description of the anchor at the middle evaluates at the start all the same.
  PnFeatureAnchor description;
  PnvAnchorPosition byId;
  {
    PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
    ASSERT_EQ(pipe->getAnchorInfo(0x0800B633, 0.5, description), Oxad::eOk);
    ASSERT_EQ(pipe->getAnchorPositionById(description, byId), Oxad::eOk);
  }
  EXPECT_EQ(description.kind(), 0x5000u);
  EXPECT_EQ(description.featureId(), m_pipe);
  ASSERT_EQ(description.parameters().size(), 2u);
  EXPECT_EQ(description.parameters()[0].id(), 0x0D00B038u);
  // The description keeps the 0.5 it was asked with, although its position below is taken at 0.
  EXPECT_EQ(description.parameters()[1].realValue(), 0.5);
  EXPECT_NEAR(byId.point.distanceTo(pointAt(0.0, 4)), 0.0, 1e-9) << "described anchors are cut along z";
}

TEST_F(PipeAnchors, TheParameterIsTheDefinitionsAndDefaultsToTheMiddle) {
  PnvAnchorPosition middle;
  ASSERT_EQ(evaluate(1, anchorOf(0x0800B174), middle), Oxad::eOk);
  EXPECT_NEAR(middle.point.distanceTo(pointAt(0.5, 1)), 0.0, 1e-9);
  const double quarter = 0.25;
  PnvAnchorPosition atQuarter;
  // The stored 0.25 replaces the default of 0.5, and the kind passed here has to match the one
  // given to pointAt.
  ASSERT_EQ(evaluate(2, anchorOf(0x0800B175, &quarter), atQuarter), Oxad::eOk);
  EXPECT_NEAR(atQuarter.point.distanceTo(pointAt(0.25, 2)), 0.0, 1e-9);
  // A value that gives no number reads as -1e20: the pipe's start.
  Definition unreadable = anchorOf(0x0800B174);
  PnAttribute notANumber = PnAttribute::forKind(PnAttribute::eString);
  notANumber.setId(Definition::kParameterId);
  notANumber.setText(L"half");
  unreadable.setValue(notANumber);
  PnvAnchorPosition clamped;
  // The parameter of -1e20 is clamped to the range from 0 to 1 and so ends at 0, not at the
  // default of 0.5 used when the value is absent.
  ASSERT_EQ(evaluate(1, unreadable, clamped), Oxad::eOk);
  EXPECT_NEAR(clamped.point.distanceTo(pointAt(0.0, 1)), 0.0, 1e-9);
}

TEST_F(PipeAnchors, AnAnchorOfAnotherTypeIsNeitherEvaluatedNorMoved) {
  Definition other = anchorOf(0x0800B174);
  // The same type that getSupportedAnchorType refuses.
  other.setKind(0x7000);
  PnvAnchorPosition position;
  // Set beforehand to show that a refused evaluation clears the valid mark but leaves the point
  // alone.
  position.point = {1, 2, 3};
  EXPECT_EQ(evaluate(1, other, position), static_cast<Oxad::ErrorStatus>(3));
  EXPECT_FALSE(position.valid);
  EXPECT_EQ(position.point, OxGePoint3d(1, 2, 3));
  PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
  // The move reports no status, so the refusal shows only in the parameter and location that the
  // definition still lacks.
  pipe->updateAnchorParameter({5, 1, 9}, other);
  EXPECT_EQ(other.findValue(Definition::kParameterId), nullptr);
  EXPECT_FALSE(other.hasLocation());
}

TEST_F(PipeAnchors, DraggingAnAnchorStoresTheParameterOfTheClosestPointClampedToThePipe) {
  Definition anchor = anchorOf(0x0800B174);
  anchor.setLocation({{0, 0, 0}, 7});
  PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
  struct Case {
    OxGePoint3d point;
    double parameter;
  };
  // The first point lies before the start and gives 0, the last lies past the end and gives 1. The
  // middle one is 1 to the side of (2.5, 0, 9.5), the centreline's point at 0.25, where the height
  // is 10 - 2 * 0.25.
  for (const Case& c : {Case{{-5, 3, 10}, 0.0}, Case{{2.5, -1, 9.5}, 0.25}, Case{{30, 0, 8}, 1.0}}) {
    pipe->updateAnchorParameter(c.point, anchor);
    double parameter = -1.0;
    ASSERT_TRUE(anchor.getReal(Definition::kParameterId, parameter));
    EXPECT_NEAR(parameter, c.parameter, 1e-9) << c.point.x;
    EXPECT_EQ(anchor.location().mode, 7) << "the location keeps its mode";
  }
  // Seen from above, the point's height does not count.
  pipe->updateAnchorParameterFromView({5, 4, 50}, anchor, OxGeVector3d::kZAxis);
  double parameter = -1.0;
  ASSERT_TRUE(anchor.getReal(Definition::kParameterId, parameter));
  EXPECT_NEAR(parameter, 0.5, 1e-9);
  EXPECT_NEAR(anchor.location().point.x, 5.0, 1e-9);
}

TEST_F(PipeAnchors, AReversedAnchorReadsTheOtherEndsValue) {
  Definition anchor = anchorOf(0x0800B174);
  anchor.setBool(PnDbPipe::kAnchorReverseFlag, true);
  PnOpenedObject<PnDbPipe> pipe(m_pipe, OxDb::kForRead);
  PnAttributeRequest request;
  request.mode = PnAttributeRequest::kAnchorMode;
  // The request points at the definition and copies nothing, so changing the flag further down
  // changes what the same request reads.
  request.anchor = &anchor;
  PnAttribute x(Attr::kPipeStartX);
  ASSERT_EQ(pipe->getAttribute(x, request), 1);
  // The start's x is 0; the 10 is the x of the far end. The end elevation below likewise gives the
  // start's 10 and not 8.
  EXPECT_EQ(x.realValue(), 10.0);
  PnAttribute y(Attr::kPipeEndElevation);
  ASSERT_EQ(pipe->getAttribute(y, request), 1);
  EXPECT_EQ(y.realValue(), 10.0);
  anchor.setBool(PnDbPipe::kAnchorReverseFlag, false);
  PnAttribute straight(Attr::kPipeStartX);
  ASSERT_EQ(pipe->getAttribute(straight, request), 1);
  EXPECT_EQ(straight.realValue(), 0.0);
  // The anchor of another object reads the pipe's own value.
  const OxDbObjectId other = addPipe({50, 0, 3}, {60, 0, 2});
  Definition foreign = Definition::makeFeatureAnchor(PnvObjectPath::of(other), OxGeVector3d::kYAxis, 0x0800B174);
  request.anchor = &foreign;
  PnAttribute own(Attr::kPipeStartX);
  ASSERT_EQ(pipe->getAttribute(own, request), 1);
  // A value taken from the anchor's object would be 50.
  EXPECT_EQ(own.realValue(), 0.0);
}
