// The pipe's attribute bin: what it answers for its ids and what it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PnPipeBodiesTestSupport.h"
#include "land/PnDbAlignment.h"
#include "network/PnNetworkTestSupport.h"
#include "pipe/PnPipeAttributeIds.h"
#include "pnv/PnAttributeRequest.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameHandles.h"

namespace {

namespace Attr = PnPipeAttributeId;
// Checks reading and writing a pipe's values by attribute id. The helpers open the pipe, pass an
// attribute through getAttribute or setAttribute and hand back the result, where 1 means answered
// or taken and 0 means refused. A request can redirect a read to the pipe's other end, through an
// anchor or a reversed requester, and can carry text for the name counter. Many tests put a value
// into the attribute before the read, because the same object carries the id and any input in and
// the answer out, and only a changed value shows that an answer was written.
constexpr double kPi = std::numbers::pi;

class PipeAttributeAccess : public pntest::PipeBodiesDrawing {
protected:
  // A value read through the pipe's bin with the request (the plain one by default).
  static PnAttribute read(const OxDbObjectId& pipeId, std::uint32_t id, const PnAttributeRequest& request = {},
                          int* answered = nullptr) {
    PnAttribute value(id);
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    // The -1 is the helper's own result for a pipe that did not open, kept apart from the 0 of an
    // id that is not answered.
    const int result = pipe ? pipe->getAttribute(value, request) : -1;
    if (answered != nullptr) *answered = result;
    return value;
  }
  // Drops the result code, so an id that is not answered cannot be told from a real value here;
  // tests that care pass `answered` to read.
  static double real(const OxDbObjectId& pipeId, std::uint32_t id) { return read(pipeId, id).realValue(); }
  static int write(const OxDbObjectId& pipeId, const PnAttribute& value) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    return pipe ? pipe->setAttribute(value, nullptr) : -1;
  }
  static int writeReal(const OxDbObjectId& pipeId, std::uint32_t id, double number) {
    PnAttribute value(id);
    value.setRealValue(number);
    return write(pipeId, value);
  }
  static OxGePoint3d startOf(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    OxGePoint3d point;
    pipe->getStartPoint(point);
    return point;
  }
  static OxGePoint3d endOf(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    OxGePoint3d point;
    pipe->getEndPoint(point);
    return point;
  }
  // A straight alignment along the x axis, stationed from `start`.
  OxDbObjectId xAxisAlignment(double start = 0.0) {
    const OxDbObjectId id = addAlignment(L"Axis");
    EvWriteScope<PnDbAlignment> alignment(id);
    // The line runs from x = -100 to 100, so the station at x is start + x + 100.
    EXPECT_EQ(alignment->setGeometry({{-100, 0}, {100, 0}}, start), Oxad::eOk);
    return id;
  }
  static void setReference(const OxDbObjectId& pipeId, std::uint32_t id, const OxDbObjectId& referenced) {
    PnAttribute reference(id);
    reference.setObjectIdValue(referenced);
    ASSERT_EQ(write(pipeId, reference), 1);
  }
};

}  // namespace

TEST_F(PipeAttributeAccess, AnAnchorRequestWithoutAnAnchorAnswersNothingAndLeavesTheValue) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 9});
  PnAttributeRequest request;
  request.mode = PnAttributeRequest::kAnchorMode;
  PnAttribute value(Attr::kPipeStartElevation);
  value.setRealValue(42.0);
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  // The mode asks for an anchor while the pointer is unset. The value and its id are both checked,
  // since a read from the other end works with the twin's id.
  EXPECT_EQ(opened->getAttribute(value, request), 0);
  EXPECT_EQ(value.realValue(), 42.0);
  EXPECT_EQ(value.id(), Attr::kPipeStartElevation);
}

TEST_F(PipeAttributeAccess, AReversedRequesterReadsTheOtherEndIntoTheValueItAskedFor) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 2, 9});
  PnAttributeRequester requester;
  PnAttributeRequest request;
  request.mode = PnAttributeRequest::kRequesterMode;
  request.requester = &requester;
  // The requester is passed but its flag is still unset, so the mode alone does not swap the ends.
  EXPECT_DOUBLE_EQ(read(pipe, Attr::kPipeEndElevation, request).realValue(), 9.0) << "not reversed";
  requester.reversed = 1;
  const PnAttribute end = read(pipe, Attr::kPipeEndElevation, request);
  // The value comes from the start, 10 instead of 9, yet the attribute keeps the id it was asked
  // with; a caller that looks values up by id relies on this.
  EXPECT_EQ(end.id(), Attr::kPipeEndElevation);
  EXPECT_DOUBLE_EQ(end.realValue(), 10.0);
  EXPECT_DOUBLE_EQ(read(pipe, Attr::kPipeStartY, request).realValue(), 2.0);
  // Ids without a twin are read as they are.
  EXPECT_DOUBLE_EQ(read(pipe, Attr::kPipeDropAcrossSpan, request).realValue(), 1.0);
  // Mode 4 without the flag set on another requester reads straight.
  request.mode = 0;
  // With mode 0 the requester is not consulted, although it is still attached and its flag is
  // still set.
  EXPECT_DOUBLE_EQ(read(pipe, Attr::kPipeEndElevation, request).realValue(), 9.0);
}

TEST_F(PipeAttributeAccess, BearingsAndDirectionsAreMeasuredClockwiseFromNorth) {
  struct Case {
    OxGePoint3d end;
    double bearing;
  };
  // The bearing is π/2 less the plan angle, brought into the range from 0 up to 2π. For the end
  // (-1, 1) this is π/2 - 3π/4 = -π/4, which becomes 7π/4.
  const Case cases[] = {
      {{-1, 1, 0}, 7 * kPi / 4},  // plan angle 3π/4
      {{0, -1, 0}, kPi},          // -π/2
      {{1, 0, 0}, kPi / 2},       // 0
      {{-1, 0, 0}, 3 * kPi / 2},  // π
      {{0, 1, 0}, 0.0},           // π/2
  };
  for (const Case& c : cases) {
    const OxDbObjectId pipe = addPipe({0, 0, 0}, c.end);
    EXPECT_NEAR(real(pipe, Attr::kPipeBearing), c.bearing, 1e-12) << c.end.x << "," << c.end.y;
    // A straight pipe has the same direction at both ends, so both equal its bearing.
    EXPECT_NEAR(real(pipe, Attr::kPipeStartDir), c.bearing, 1e-12);
    EXPECT_NEAR(real(pipe, Attr::kPipeEndDir), c.bearing, 1e-12);
    EXPECT_EQ(writeReal(pipe, Attr::kPipeBearing, 1.0), 0) << "the bearing follows from the geometry";
  }
}

TEST_F(PipeAttributeAccess, OnlyACurvedPipeHasARadiusAndACentre) {
  const OxDbObjectId straight = addPipe({0, 0, 0}, {10, 0, 0});
  PnAttribute radius(Attr::kPipeRadius);
  radius.setRealValue(5.0);
  {
    PnOpenedObject<PnDbPipe> pipe(straight, OxDb::kForRead);
    // The id is answered even for a straight pipe: the 5 put in above is overwritten with 0.
    ASSERT_EQ(pipe->getAttribute(radius, nullptr), 1);
  }
  EXPECT_EQ(radius.realValue(), 0.0);
  // With a bulge b over a chord c the radius is c * (1 + b * b) / (4 * b), here 10 * 2 / 4 = 5,
  // and the centre of a half circle is the middle of its chord.
  const OxDbObjectId curved = curvedPipe({0, 0, 0}, {10, 0, 0}, 1.0, circularPipeDefinition(0.3, 0.03));
  EXPECT_NEAR(real(curved, Attr::kPipeRadius), 5.0, 1e-9) << "a half circle over 10";
  EXPECT_NEAR(real(curved, Attr::kCenterPointEasting), 5.0, 1e-9);
  EXPECT_NEAR(real(curved, Attr::kCenterPointNorthing), 0.0, 1e-9);
  const PnAttribute center = read(curved, Attr::kPipeCenterPoint2d);
  EXPECT_NEAR(center.pointValue().x, 5.0, 1e-9);
}

TEST_F(PipeAttributeAccess, APipeWithoutPlanLengthHasNoSlope) {
  // A vertical pipe: the fall is 5 but the plan length is 0, so a slope taken as fall over length
  // would divide by zero.
  const OxDbObjectId pipe = addPipe({3, 4, 10}, {3, 4, 5});
  for (const std::uint32_t id :
       {Attr::kPipeSlope, Attr::kPipeSlopeAcrossSpan, Attr::kPipeSlopeHoldStart, Attr::kPipeSlopeHoldEnd}) {
    PnAttribute value(id);
    value.setRealValue(9.0);
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    // The answer is 1 with a value of 0, not a refusal, and the 9 put in beforehand is replaced.
    EXPECT_EQ(opened->getAttribute(value, nullptr), 1) << std::hex << id;
    EXPECT_EQ(value.realValue(), 0.0) << std::hex << id;
  }
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeDropAcrossSpan), 5.0);
  const OxDbObjectId sloped = addPipe({0, 0, 10}, {10, 0, 9});
  // The plain slope is positive for a fall from start to end. The held ones run from the held end
  // to the other: (9 - 10) / 10 = -0.1 from the start and (10 - 9) / 10 = 0.1 from the end.
  EXPECT_DOUBLE_EQ(real(sloped, Attr::kPipeSlope), 0.1);
  EXPECT_DOUBLE_EQ(real(sloped, Attr::kPipeSlopeHoldStart), -0.1);
  EXPECT_DOUBLE_EQ(real(sloped, Attr::kPipeSlopeHoldEnd), 0.1);
}

TEST_F(PipeAttributeAccess, StationsOffsetsAndSidesAreTakenAlongTheReferenceAlignment) {
  const OxDbObjectId pipe = addPipe({10, 0, 10}, {20, 3, 9});
  const OxDbObjectId alignment = xAxisAlignment(100.0);
  int answered = -1;
  read(pipe, Attr::kPipeStartStation, {}, &answered);
  EXPECT_EQ(answered, 0) << "without an alignment the network part has no station either";
  setReference(pipe, Attr::kReferenceAlignment, alignment);
  // The alignment begins at x = -100 with station 100, so x = 10 lies at 100 + 110 = 210.
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeStartStation), 210.0);
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeEndStation), 220.0);
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeEndOffset), -3.0) << "left of the alignment";
  PnAttribute side(Attr::kPipeStartOffsetSide);
  // Text put in beforehand shows that an offset of 0 empties the value and does not merely leave
  // it.
  side.setText(L"was here");
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  ASSERT_EQ(opened->getAttribute(side, nullptr), 1);
  EXPECT_EQ(std::wstring(side.text()), L"") << "no side at offset 0";
  PnAttribute endSide(Attr::kPipeEndOffsetSide);
  ASSERT_EQ(opened->getAttribute(endSide, nullptr), 1);
  EXPECT_EQ(std::wstring(endSide.text()), L"Left");
  // A reversed reader gets the far end's side, not the near one's again.
  PnAttributeRequester requester{1};
  PnAttributeRequest reversed;
  reversed.mode = PnAttributeRequest::kRequesterMode;
  reversed.requester = &requester;
  PnAttribute reversedSide(Attr::kPipeStartOffsetSide);
  // The start itself has no side, so "Left" can only come from the end.
  ASSERT_EQ(opened->getAttribute(reversedSide, reversed), 1);
  EXPECT_EQ(reversedSide.text(), endSide.text());
  PnAttribute name(Attr::kReferenceAlignmentName);
  ASSERT_EQ(opened->getAttribute(name, nullptr), 1);
  EXPECT_EQ(std::wstring(name.text()), L"Axis");
  PnAttribute surfaceName(Attr::kReferenceSurfaceName);
  EXPECT_EQ(opened->getAttribute(surfaceName, nullptr), 0) << "no surface: 0, the network part not asked";
}

TEST_F(PipeAttributeAccess, TheEquationStationGoesThroughTheReferenceAlignmentsEquations) {
  const OxDbObjectId pipe = addPipe({10, 0, 10}, {20, 0, 9});
  PnAttribute value(Attr::kStationEquationValue);
  // The raw station goes in through the value and the shown station comes back in its place.
  value.setRealValue(150.0);
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
    EXPECT_EQ(opened->getAttribute(value, nullptr), 1);
  }
  EXPECT_EQ(value.realValue(), 150.0) << "kept without a reference alignment";
  const OxDbObjectId alignment = xAxisAlignment();
  {
    EvWriteScope<PnDbAlignment> written(alignment);
    // From raw station 100 the shown one restarts at 1000, and from 200 at 5000. So 50 comes
    // before both and stays, 150 gives 1000 + 50 and 250 gives 5000 + 50.
    ASSERT_EQ(written->setStationEquations({{100.0, 1000.0}, {200.0, 5000.0}}), Oxad::eOk);
  }
  setReference(pipe, Attr::kReferenceAlignment, alignment);
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  for (const auto& [raw, shown] : {std::pair{50.0, 50.0}, std::pair{150.0, 1050.0}, std::pair{250.0, 5050.0}}) {
    // Set anew for each pair, because the read before left the converted station in the value.
    value.setRealValue(raw);
    EXPECT_EQ(opened->getAttribute(value, nullptr), 1);
    EXPECT_DOUBLE_EQ(value.realValue(), shown) << raw;
  }
}

TEST_F(PipeAttributeAccess, ThePartDepthIsTheMeanCoverPlusTheOuterHeight) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 8}, circularPipeDefinition(0.3, 0.05));
  setReferenceSurface(pipe, planeSurface(12.0));
  const double minimum = real(pipe, Attr::kPipeMinimumCover);
  const double maximum = real(pipe, Attr::kPipeMaximumCover);
  const double outer = real(pipe, Attr::kPipeOuterDiameterOrWidth);
  // The inner diameter plus the wall on both sides: 0.3 + 2 * 0.05.
  EXPECT_NEAR(outer, 0.4, 1e-12);
  // The surface is level and the pipe falls by 2, so the covers differ and the mean below cannot
  // be mistaken for either of them.
  EXPECT_GT(maximum, minimum);
  EXPECT_NEAR(real(pipe, Attr::kPartDepth), (minimum + maximum) / 2 + outer, 1e-12);
  EXPECT_NEAR(real(pipe, Attr::kPipeInnerDiameterOrWidth), 0.3, 1e-12);
  // Invert and crown lie half the inner diameter, 0.15, off the centreline: 10 - 0.15 at the start
  // and 8 + 0.15 at the end. The wall does not count.
  EXPECT_NEAR(real(pipe, Attr::kStartInvertElevation), 9.85, 1e-12);
  EXPECT_NEAR(real(pipe, Attr::kEndCrownElevation), 8.15, 1e-12);
}

TEST_F(PipeAttributeAccess, SettingACoordinateKeepsTheOthersAndInvertsMoveTheirEnd) {
  const OxDbObjectId pipe = addPipe({1, 2, 10}, {10, 0, 8}, circularPipeDefinition(0.3, 0.05));
  ASSERT_EQ(writeReal(pipe, Attr::kPipeStartY, 7.0), 1);
  EXPECT_EQ(startOf(pipe), OxGePoint3d(1, 7, 10));
  ASSERT_EQ(writeReal(pipe, Attr::kEndInvertElevation, 5.0), 1);
  // The setter works back from the invert to the centreline, 5 + 0.15, and leaves x and y of that
  // end alone.
  EXPECT_NEAR(endOf(pipe).z, 5.15, 1e-12);
  EXPECT_EQ(endOf(pipe).x, 10.0);
  PnAttribute point(Attr::kPipeEndPoint);
  point.setPointValue({12, 1, 6});
  // The whole point replaces all three coordinates, including the height just set through the
  // invert.
  ASSERT_EQ(write(pipe, point), 1);
  EXPECT_EQ(endOf(pipe), OxGePoint3d(12, 1, 6));
}

TEST_F(PipeAttributeAccess, RefusedIdsChangeNothing) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 9});
  {
    PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForWrite);
    // Named directly on the pipe, since the bin refuses the name id below.
    opened->setName(L"P1");
  }
  PnAttribute name(Attr::kPipeName);
  name.setText(L"Other");
  // The name id can only be read; a rename goes through kObjectNameHandle.
  EXPECT_EQ(write(pipe, name), 0);
  EXPECT_EQ(std::wstring(read(pipe, Attr::kPipeName).text()), L"P1");
  const double length = real(pipe, Attr::kPipeEntityLength);
  EXPECT_EQ(writeReal(pipe, Attr::kPipeEntityLength, 99.0), 0);
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeEntityLength), length);
  // A refused length must not have stretched the pipe, so the end is checked as well as the length
  // read back.
  EXPECT_EQ(endOf(pipe), OxGePoint3d(10, 0, 9));
  // The plain slope is refused because it names no end to hold; the two slopes that hold an end
  // are taken.
  for (const std::uint32_t id : {Attr::kPipeSlope, Attr::kPipe2DTrueLength, Attr::kPipeStartDir})
    EXPECT_EQ(writeReal(pipe, id, 1.0), 0) << std::hex << id;
}

TEST_F(PipeAttributeAccess, AStyleThatIsNoPipeStyleIsRefusedAndTheStyleKept) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 9});
  const OxDbObjectId before = read(pipe, Attr::kPipeStyle).objectIdValue();
  PnAttribute style(Attr::kPipeStyle);
  // A valid object id of the wrong class: the bin has to look at the kind of object, not just at
  // whether there is one.
  style.setObjectIdValue(addAlignment(L"Not a style"));
  EXPECT_EQ(write(pipe, style), 0);
  EXPECT_EQ(read(pipe, Attr::kPipeStyle).objectIdValue(), before);
}

TEST_F(PipeAttributeAccess, TheSetterStatusDecidesWhetherAValueWasTaken) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 9});
  // Each value is written and read back, since a result of 1 alone would not show that it was
  // stored.
  ASSERT_EQ(writeReal(pipe, Attr::kPipeFlowRate, 0.25), 1);
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeFlowRate), 0.25);
  ASSERT_EQ(writeReal(pipe, Attr::kPipeHGLUp, 9.5), 1);
  EXPECT_DOUBLE_EQ(real(pipe, Attr::kPipeHGLUp), 9.5);
  // A pipe of no network has no catalog definition to keep the return period in.
  PnAttribute period(Attr::kPipeReturnPeriod);
  period.setIntValue(25);
  EXPECT_EQ(write(pipe, period), 0);
  PnAttribute before(Attr::kPipeEntityBefore);
  before.setIntValue(4);
  EXPECT_EQ(write(pipe, before), 1);
  EXPECT_EQ(read(pipe, Attr::kPipeEntityBefore).intValue(), 4);
}

TEST_F(PipeAttributeAccess, WritingBackTheSlopeThatWasReadLeavesThePipeAsItWas) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {30, 40, 7.5});
  for (const std::uint32_t id : {Attr::kPipeSlopeHoldStart, Attr::kPipeSlopeHoldEnd}) {
    // The plan length is 50 and the fall 2.5, so this is -0.05 with the start held and 0.05 with
    // the end held. Reading and writing have to share that sign, or writing the value back would
    // tip the pipe the other way.
    const double slope = real(pipe, id);
    ASSERT_EQ(writeReal(pipe, id, slope), 1) << std::hex << id;
    EXPECT_NEAR(startOf(pipe).z, 10.0, 1e-12) << std::hex << id;
    EXPECT_NEAR(endOf(pipe).z, 7.5, 1e-12) << std::hex << id;
  }
  ASSERT_EQ(writeReal(pipe, Attr::kPipeSlopeHoldStart, -0.1), 1);
  EXPECT_NEAR(startOf(pipe).z, 10.0, 1e-12) << "the start is held";
  // The end is worked out from the held start over the plan length: 10 - 0.1 * 50 = 5.
  EXPECT_NEAR(endOf(pipe).z, 5.0, 1e-12);
}

TEST_F(PipeAttributeAccess, FlowPointsFollowTheFlowDirection) {
  const OxDbObjectId pipe = addPipe({0, 0, 9}, {10, 0, 10});
  EXPECT_EQ(read(pipe, Attr::kPipeFlowDirection).intValue(), PnDbPipe::kFlowEndToStart) << "by the elevations";
  // The start is the lower end here, so the flow begins at the pipe's end point and the two flow
  // points are swapped against the geometry.
  EXPECT_EQ(read(pipe, Attr::kFlowStartPoint).pointValue(), OxGePoint3d(10, 0, 10));
  EXPECT_EQ(read(pipe, Attr::kFlowEndPoint).pointValue(), OxGePoint3d(0, 0, 9));
  PnAttribute method(Attr::kPipeFlowDirectionMethod);
  // A method set outright overrides the elevations: the flow now begins at the start although that
  // end is still lower.
  method.setIntValue(PnDbPipe::kFlowStartToEnd);
  ASSERT_EQ(write(pipe, method), 1);
  EXPECT_EQ(read(pipe, Attr::kFlowStartPoint).pointValue(), OxGePoint3d(0, 0, 9));
  EXPECT_EQ(read(pipe, Attr::kNumberOfPipesInSpan).intValue(), 1);
}

namespace {

// Renaming needs pipes that belong to a network, because the names of the other pipes in it decide
// whether a name is accepted.
class PipeRenaming : public pntest::NetworkDrawing {
protected:
  static int rename(const OxDbObjectId& pipeId, const PnAttribute& value) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    return pipe->setAttribute(value, nullptr);
  }
  static std::wstring nameOf(const OxDbObjectId& pipeId) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForRead);
    return std::wstring(pipe->getName());
  }
};

}  // namespace

TEST_F(PipeRenaming, ANameHandleRenamesThePipeWhenItAcceptsTheName) {
  const OxDbObjectId network = addNetwork(L"Storm");
  const OxDbObjectId first = addPipeTo(network, L"P1");
  const OxDbObjectId second = addPipeTo(network, L"P2", {10, 0, 9}, {20, 0, 8});
  PnAttribute handle(Attr::kObjectNameHandle);
  {
    PnOpenedObject<PnDbPipe> pipe(first, OxDb::kForRead);
    ASSERT_EQ(pipe->getAttribute(handle, nullptr), 1);
  }
  std::wstring text;
  // The attribute carries an integer handle and not the text, so it is resolved through
  // PnvNameHandles, and a name to be set is turned into a handle first.
  ASSERT_TRUE(PnvNameHandles::nameOf(handle.intValue(), text));
  EXPECT_EQ(text, L"P1");
  struct Case {
    std::wstring name;
    int result;
    std::wstring after;
  };
  // The order matters: the first three rows leave the name at P1, which their expectations count
  // on, and only the last one changes it.
  const Case cases[] = {
      {L"P2", 0, L"P1"},     // the other pipe's name
      {L"  ", 0, L"P1"},     // blank
      {L"P1", 1, L"P1"},     // its own name
      {L"Main", 1, L"Main"},
  };
  for (const Case& c : cases) {
    PnAttribute value(Attr::kObjectNameHandle);
    value.setIntValue(PnvNameHandles::handleOf(c.name));
    // Copying character by character is enough for the failure message, as these names are plain
    // ASCII.
    EXPECT_EQ(rename(first, value), c.result) << std::string(c.name.begin(), c.name.end());
    EXPECT_EQ(nameOf(first), c.after);
  }
  EXPECT_EQ(nameOf(second), L"P2");
}

TEST_F(PipeAttributeAccess, TheDefaultStyleComesFromThePipeSettingsAndTheCounterFromTheNumberingService) {
  const OxDbObjectId pipe = addPipe({0, 0, 10}, {10, 0, 9});
  int answered = -1;
  read(pipe, Attr::kPipeDefaultStyle, {}, &answered);
  EXPECT_EQ(answered, 0) << "no pipe settings: the network part has none either";
  const OxDbObjectId style = addAlignment(L"Stands for a style");
  // An alignment will do as the style, because the setting is handed back as stored; writing
  // kPipeStyle, by contrast, refuses such an object.
  ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, L"PnPipe", Attr::kPipeDefaultStyle, style));
  EXPECT_EQ(read(pipe, Attr::kPipeDefaultStyle).objectIdValue(), style);

  const std::wstring text = L"Run <[Next Counter]>";
  PnAttributeRequest request;
  // The request keeps a pointer, so the string has to outlive the reads made with it.
  request.text = &text;
  PnAttribute first = PnAttribute::forKind(PnAttribute::eString);
  first.setId(Attr::kNameCounterText);
  PnOpenedObject<PnDbPipe> opened(pipe, OxDb::kForRead);
  ASSERT_EQ(opened->getAttribute(first, request), 1);
  // The copy already holds "Run 1". The next answer is still built from the request's text, not
  // from what the value contains.
  PnAttribute second = first;
  // Each read takes the next number, even with the pipe open for reading only, so asking twice is
  // not the same as asking once.
  ASSERT_EQ(opened->getAttribute(second, request), 1);
  EXPECT_EQ(std::wstring(first.text()), L"Run 1");
  EXPECT_EQ(std::wstring(second.text()), L"Run 2");
  // The marker is never closed, so there is no counter to fill in.
  const std::wstring broken = L"Run <[Next Counter";
  request.text = &broken;
  PnAttribute refused = PnAttribute::forKind(PnAttribute::eString);
  refused.setId(Attr::kNameCounterText);
  // The result is left unchecked; what matters is that no half-filled name reaches the value.
  opened->getAttribute(refused, request);
  EXPECT_EQ(std::wstring(refused.text()).find(L"Run"), std::wstring::npos) << "the numbering service failed";
}
