// PnSpanRunValuesTest.cpp — the run values of spanning labels: the end test, run ends, common and extreme values,
// totals, drop and slope, in the plan set and the profile set.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PnSpanningLabelSupport.h"
#include "labels/PnSpanPipeReader.h"
#include "labels/PnSpanProfileReader.h"
#include "labels/PnSpanRunValues.h"
#include "pipe/PnPipeAttributeIds.h"
#include "profileview/PnProfilePartTestSupport.h"

namespace {

namespace A = PnPipeAttributeId;
using V = PnSpanValue;
using spantest::SpanDrawing;

using spantest::StubbornPipe;

class RunValues : public SpanDrawing {
protected:
  // The pipes form one chain from (0, 0) to (60, 40) with plan lengths 30, 40 and 30, each falling
  // by 0.5. The whole run is therefore 100 long and drops 1.5.
  void SetUp() override {
    SpanDrawing::SetUp();
    q1 = pipe(L"Q1", {0, 0, 12.0}, {30, 0, 11.5});
    q2 = pipe(L"Q2", {30, 0, 11.5}, {30, 40, 11.0});
    q3 = pipe(L"Q3", {30, 40, 11.0}, {60, 40, 10.5});
  }
  // The values of a plan run, read as a label reads them.
  static PnSpanRunValues plan(const PnSpanPipeReader& reader) { return PnSpanRunValues(reader, nullptr); }
  // The seed shows what happened to the output when no value was found: 0.0 means it was cleared,
  // -7 that it was left alone. Both occur, depending on the value asked for.
  static double real(const PnSpanRunValues& values, V value, Oxad::ErrorStatus expected, double seed = -7.0) {
    double out = seed;
    EXPECT_EQ(values.real(value, out), expected) << int(value);
    return out;
  }
  static void setReference(const OxDbObjectId& part, const OxDbObjectId& alignment) {
    EvWriteScope<PnDbNetworkPart> open(part);
    PnAttribute reference(A::kReferenceAlignment);
    reference.setObjectIdValue(alignment);
    ASSERT_EQ(open->setAttribute(reference, nullptr), 1);
  }
  OxDbObjectId q1, q2, q3;
};

TEST_F(RunValues, TheRunStartsAtTheFirstPipesOuterEndWhicheverWayItIsDrawn) {
  struct Case {
    std::vector<OxDbObjectId> run;
    double start;
    double end;
    double slope;
  };
  // The second case lists the same pipes backwards. Q3 then comes first and meets Q2 at (30, 40),
  // so the run starts at its other end, at 10.5. The drop stays 1.5 either way, while the slope
  // carries the sign: 1.5 / 100 falling, -1.5 / 100 rising.
  for (const Case& c : {Case{{q1, q2, q3}, 12.0, 10.5, 0.015}, Case{{q3, q2, q1}, 10.5, 12.0, -0.015}}) {
    const PnSpanPipeReader reader(c.run);
    const PnSpanRunValues values = plan(reader);
    EXPECT_DOUBLE_EQ(real(values, V::eSpanStartElevation, Oxad::eOk), c.start);
    EXPECT_DOUBLE_EQ(real(values, V::eSpanEndElevation, Oxad::eOk), c.end);
    EXPECT_DOUBLE_EQ(real(values, V::eDropAcrossSpan, Oxad::eOk), 1.5);
    EXPECT_NEAR(real(values, V::eSlopeAcrossSpan, Oxad::eOk), c.slope, 1e-12);
    EXPECT_DOUBLE_EQ(real(values, V::eTotalPlanLength, Oxad::eOk), 100.0);
  }
}

TEST_F(RunValues, TheEndTestComparesPlanCoordinatesExactlyInBothSets) {
  const OxDbObjectId upper = pipe(L"Z", {30, 0, 99.0}, {50, 0, 98.0});
  // nextafter gives the next double above 30.0, the smallest possible gap, so a comparison with
  // any tolerance would find a joint here.
  const OxDbObjectId off = pipe(L"X", {std::nextafter(30.0, 31.0), 0, 11.5}, {50, 0, 11.0});
  const OxDbObjectId back = pipe(L"W", {30, 0, 11.5}, {0, 0, 12.0});
  struct Case {
    std::vector<OxDbObjectId> run;
    bool answered;
    int side;
  };
  const Case cases[] = {
      {{}, false, 0},
      {{q1}, true, 0},
      {{upper, q1}, true, 2},  // its start lies on Q1's end, only the heights differ
      {{off, q1}, true, 0},    // one ulp off in x: no joint
      {{q1, q2}, true, 1},
      {{back, q1}, true, 2},   // both ends touch Q1's: its start wins
  };
  // The profile set reads the same pipes through view parts that stand for them.
  std::map<OxDbObjectId, OxDbObjectId> viewPartOf;
  // Every pipe used in the cases has to be in this list. The lookup further down uses operator[],
  // which would quietly insert a default id for one that is missing.
  for (const OxDbObjectId& id : {q1, q2, upper, off, back}) viewPartOf[id] = pntest::addProfilePartFor(db, id);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.size());
    std::vector<OxDbObjectId> viewParts;
    for (const OxDbObjectId& id : c.run) viewParts.push_back(viewPartOf[id]);
    const PnSpanPipeReader planReader(c.run);
    const PnSpanProfileReader profileReader(viewParts);
    for (const PnSpanEntryReader* reader : {static_cast<const PnSpanEntryReader*>(&planReader),
                                            static_cast<const PnSpanEntryReader*>(&profileReader)}) {
      // Starts at -1, which no case expects, so side is shown to be written even when the empty
      // run makes the call return false. 0 means no joint, 1 that the first pipe's end meets the
      // next pipe, and 2 that its start does.
      int side = -1;
      EXPECT_EQ(PnSpanRunValues(*reader, nullptr).getRunEndConnection(side, true), c.answered) << reader->isProfile();
      EXPECT_EQ(side, c.side) << reader->isProfile();
    }
  }
}

TEST_F(RunValues, AnEmptyRunAnswersEachKindAsItsRuleSays) {
  // Empty runs have no common answer, so a caller has to look at the status as well as the value.
  // The drop, for instance, is eOk with 0.0, while the slope is refused and leaves the output as
  // it was.
  const PnSpanPipeReader reader({});
  const PnSpanRunValues values = plan(reader);
  EXPECT_DOUBLE_EQ(real(values, V::eSpanEndDirection, Oxad::eInvalidInput), 0.0) << "cleared, end test fails";
  EXPECT_DOUBLE_EQ(real(values, V::eSpanEndInvertElevation, kPnSpanUnreadable), 0.0);
  EXPECT_DOUBLE_EQ(real(values, V::eCommonRadius, Oxad::eInvalidInput), -7.0) << "left as it was";
  EXPECT_DOUBLE_EQ(real(values, V::eCommonFlowRate, Oxad::eInvalidInput), 0.0) << "cleared";
  EXPECT_DOUBLE_EQ(real(values, V::eMaximumHGLUp, Oxad::eOk), 0.0);
  EXPECT_DOUBLE_EQ(real(values, V::eDropAcrossSpan, Oxad::eOk), 0.0);
  EXPECT_DOUBLE_EQ(real(values, V::eSlopeAcrossSpan, Oxad::eInvalidInput), -7.0);
  std::wstring text = L"was";
  EXPECT_EQ(values.text(V::eSpanStartStructureName, text), Oxad::eInvalidInput);
  EXPECT_EQ(values.text(V::eSpanEndStructureName, text), kPnSpanUnreadable);
  EXPECT_EQ(values.text(V::eSpanStartPipeName, text), Oxad::eOk);
  EXPECT_TRUE(text.empty());
}

TEST_F(RunValues, CommonValuesAgreeFuzzilyAndWithoutCaseAndTheFirstDifferenceClearsThem) {
  const PnSpanPipeReader same({q1, q2});
  // The size itself doesn't matter here; a value above the seed shows that one was written.
  EXPECT_GT(real(plan(same), V::eCommonInnerDiameterOrWidth, Oxad::eOk), -7.0) << "the pipes share their size";
  // Alignment names that differ only in case agree, and the first pipe's text is the value.
  const OxDbObjectId axis = addLandObject<PnDbAlignment>(L"Axis");
  const OxDbObjectId upper = addLandObject<PnDbAlignment>(L"AXIS");
  const OxDbObjectId other = addLandObject<PnDbAlignment>(L"Other");
  setReference(q1, axis);
  setReference(q2, upper);
  std::wstring text;
  EXPECT_EQ(plan(same).text(V::eCommonReferenceAlignmentName, text), Oxad::eOk);
  EXPECT_EQ(text, L"Axis");
  OxDbObjectId common;
  // The two alignments agree by name but are different objects, so the common name is found above
  // and the common id is not.
  EXPECT_EQ(plan(same).commonReferenceAlignment(common), Oxad::eNoResult) << "ids compare exactly";
  EXPECT_TRUE(common.isNull());
  setReference(q2, other);
  // The text still holds "Axis" from the call before, so finding it empty shows that it was
  // cleared.
  EXPECT_EQ(plan(same).text(V::eCommonReferenceAlignmentName, text), Oxad::eNoResult);
  EXPECT_TRUE(text.empty()) << "cleared at the first difference";
  // Bearings differ: 2, cleared.
  EXPECT_DOUBLE_EQ(real(plan(same), V::eCommonBearing, Oxad::eNoResult), 0.0);
  // Centre points: an undelivered value is 2 and 0.0 in the plan set.
  const OxDbObjectId stub = stubbornPipe({30, 0, 11.5}, {30, 40, 11.0}, {A::kCenterPointEasting});
  const PnSpanPipeReader withStub({q1, stub});
  EXPECT_DOUBLE_EQ(real(plan(withStub), V::eCommonCenterPointEasting, Oxad::eNoResult), 0.0);
}

TEST_F(RunValues, ExtremeValuesStopAtAnUndeliveredGradeAndSkipUnreadablePipes) {
  // The stub refuses its EGL value while Q1 delivers one. The result is no maximum at all, not the
  // maximum of the pipes read so far.
  const OxDbObjectId stub = stubbornPipe({60, 40, 10.5}, {90, 40, 10.0}, {A::kPipeEGLUp});
  const PnSpanPipeReader reader({q1, stub});
  EXPECT_DOUBLE_EQ(real(plan(reader), V::eMaximumEGLUp, Oxad::eNoResult), -7.0) << "untouched";
  // An erased pipe is passed over by the totals.
  const PnSpanPipeReader three({q1, q2, q3});
  const double all = real(plan(three), V::eTotal3DLength, Oxad::eOk);
  // The reader was built before the erase and is used again after it, so the pipes are read when a
  // value is asked for and not when the reader is made. What goes missing is Q2's length, 40 in
  // plan and 0.5 in height.
  erase(q2);
  EXPECT_DOUBLE_EQ(real(plan(three), V::eTotal3DLength, Oxad::eOk), all - std::hypot(40.0, 0.5));
}

TEST_F(RunValues, OffsetsTestDeliveryAndAFailedComputedValue) {
  // The two stubs fail in different ways: the first doesn't deliver the offset, the second fails
  // to compute it. The statuses keep these apart, and the output is cleared to 0.0 in both cases.
  const OxDbObjectId undelivered = stubbornPipe({0, 0, 1}, {10, 0, 0}, {A::kPipeStartOffset});
  const OxDbObjectId failing = stubbornPipe({0, 0, 1}, {10, 0, 0}, {}, {A::kPipeStartOffset});
  EXPECT_DOUBLE_EQ(real(plan(PnSpanPipeReader({undelivered})), V::eSpanStartOffset, Oxad::eNoResult), 0.0);
  EXPECT_DOUBLE_EQ(real(plan(PnSpanPipeReader({failing})), V::eSpanStartOffset, kPnSpanValueNotProduced), 0.0);
}

TEST_F(RunValues, WithTheSecondLastOfFourPipesErasedTheRunEndIsLostButTheStartAnswers) {
  const OxDbObjectId q4 = pipe(L"Q4", {60, 40, 10.5}, {90, 40, 10.0});
  // The run's far end is found by seeing which end of Q4 meets its neighbour Q3, so losing Q3
  // loses that end. The start needs just Q1 and Q2 and still answers 12.0.
  erase(q3);
  const PnSpanPipeReader reader({q1, q2, q3, q4});
  const PnSpanRunValues values = plan(reader);
  EXPECT_DOUBLE_EQ(real(values, V::eSpanEndElevation, Oxad::eInvalidInput), 0.0);
  EXPECT_DOUBLE_EQ(real(values, V::eSpanStartElevation, Oxad::eOk), 12.0);
  // Drop and slope report eOk with 0.0 although the end elevation can't be had, so a zero here
  // doesn't mean that the run is level.
  EXPECT_DOUBLE_EQ(real(values, V::eDropAcrossSpan, Oxad::eOk), 0.0);
  EXPECT_DOUBLE_EQ(real(values, V::eSlopeAcrossSpan, Oxad::eOk), 0.0);
}

TEST_F(RunValues, TheProfileSetReadsThePipesItsViewPartsStandFor) {
  const OxDbObjectId v1 = pntest::addProfilePartFor(db, q1);
  const OxDbObjectId v2 = pntest::addProfilePartFor(db, q2);
  const OxDbObjectId manhole = structure(L"MH", 30.0);
  const OxDbObjectId vs = pntest::addProfilePartFor(db, manhole);
  {
    const PnSpanProfileReader reader({v1, v2});
    const PnSpanRunValues values(reader, nullptr);
    EXPECT_DOUBLE_EQ(real(values, V::eSpanStartElevation, Oxad::eOk), 12.0);
    // Q1 and Q2 go from 12.0 down to 11.0.
    EXPECT_DOUBLE_EQ(real(values, V::eDropAcrossSpan, Oxad::eOk), 1.0);
  }
  {
    const PnSpanProfileReader empty({});
    const PnSpanRunValues values(empty, nullptr);
    EXPECT_DOUBLE_EQ(real(values, V::eSpanStartInvertElevation, Oxad::eInvalidInput), 0.0) << "the end test answers";
    // The plan set answers eOk for the drop of an empty run, so the two sets can't share one rule
    // for it.
    EXPECT_DOUBLE_EQ(real(values, V::eDropAcrossSpan, kPnSpanUnreadable), 0.0);
    std::wstring text = L"was";
    EXPECT_EQ(values.text(V::eSpanEndPipeName, text), kPnSpanUnreadable);
    EXPECT_TRUE(text.empty());
  }
  {
    // A structure comes first in the run. The profile set gives up there and never gets to the
    // value of the pipe behind it.
    const PnSpanProfileReader structureFirst({vs, v1});
    const PnSpanRunValues values(structureFirst, nullptr);
    EXPECT_DOUBLE_EQ(real(values, V::eDropAcrossSpan, kPnSpanUnreadable), 0.0);
    EXPECT_DOUBLE_EQ(real(values, V::eMaximumHGLUp, kPnSpanUnreadable), -7.0) << "stops, untouched";
    const PnSpanPipeReader planOfIt({manhole, q1});
    // The value goes into a temporary double that lives until the end of the expression, since the
    // status is what counts here.
    EXPECT_EQ(plan(planOfIt).real(V::eMaximumHGLUp, *std::make_unique<double>().get()), Oxad::eOk)
        << "the plan set passes over a part that is no pipe";
  }
  {
    // A null view part at the front has the same effect as the structure above: the search stops
    // with the output untouched, although v1 could be read.
    const PnSpanProfileReader missing({OxDbObjectId::kNull, v1});
    EXPECT_DOUBLE_EQ(real(PnSpanRunValues(missing, nullptr), V::eMaximumHGLUp, kPnSpanUnreadable), -7.0);
  }
}

}  // namespace
