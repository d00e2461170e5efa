// The progress meter of passes the user may cancel: title, text, cancellable steps, a scripted cancel.
#include <gtest/gtest.h>

#include "siblings/PnProgress.h"

// Scripts a cancel at the second of four steps and follows it through the meter: step 1 answers
// false, step 2 answers true, and the next start answers false again. The meter's state is static,
// so the test clears the records at both ends and resets the scripted step.
TEST(PnProgressCancel, TheMeterReportsTheCancelFromTheChosenStepUntilTheNextStart) {
  PnProgress::clearRecords();
  PnProgress::cancelAtStep(2);
  PnProgress::setProgressStart(L"Title", 4, 1);
  PnProgress::setProgressTitle(L"Title again");
  PnProgress::setProgressText(L"first");
  EXPECT_FALSE(PnProgress::incProgressStatusWithCancel());
  EXPECT_FALSE(PnProgress::isProgressCanceled());
  EXPECT_TRUE(PnProgress::incProgressStatusWithCancel());
  EXPECT_TRUE(PnProgress::isProgressCanceled());
  EXPECT_EQ(PnProgress::progressDone(), 2);
  PnProgress::setProgressEnd();
  // Step 0 matches no step, so the single step of the next run is not canceled.
  PnProgress::cancelAtStep(0);
  PnProgress::setProgressStart(L"Next", 1, 1);
  EXPECT_FALSE(PnProgress::isProgressCanceled());
  EXPECT_FALSE(PnProgress::incProgressStatusWithCancel());
  PnProgress::setProgressEnd();
  using Event = PnProgress::Event;
  const std::vector<PnProgress::Record>& records = PnProgress::records();
  // The second run adds records of its own, so six is a lower bound.
  ASSERT_GE(records.size(), 6u);
  EXPECT_EQ(records[0].event, Event::kStart);
  EXPECT_EQ(records[0].value, 4);
  EXPECT_EQ(records[1].event, Event::kTitle);
  EXPECT_EQ(records[1].text, L"Title again");
  EXPECT_EQ(records[2].event, Event::kText);
  EXPECT_EQ(records[3].event, Event::kStatus);
  EXPECT_EQ(records[4].value, 2);
  EXPECT_EQ(records[5].event, Event::kEnd);
  PnProgress::clearRecords();
}
