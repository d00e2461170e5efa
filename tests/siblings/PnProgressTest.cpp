// The progress meter records a pass's task, steps and end, in order.
#include <gtest/gtest.h>

#include "siblings/PnProgress.h"

// Runs one three-step task through the static progress meter and compares its records with the
// calls made, in order. The record list is shared, so it is cleared before the task and again at
// the end.
TEST(PnProgress, ATaskIsRecordedFromItsStartToItsEnd) {
  PnProgress::clearRecords();
  PnProgress::setProgressTaskStart(L"Checking", 3);
  EXPECT_TRUE(PnProgress::isRunning());
  PnProgress::setProgressEnabled(true);
  for (long step = 1; step <= 3; ++step) PnProgress::setProgressTaskStatus(step);
  PnProgress::setProgressEnd();
  EXPECT_FALSE(PnProgress::isRunning());
  using Event = PnProgress::Event;
  const std::vector<PnProgress::Record>& records = PnProgress::records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].event, Event::kStart);
  EXPECT_EQ(records[0].text, L"Checking");
  EXPECT_EQ(records[0].value, 3);
  EXPECT_EQ(records[1].event, Event::kEnabled);
  EXPECT_EQ(records[1].value, 1);
  // Records 2 to 4 are the three status calls: record 2 holds step 1, record 4 holds step 3.
  for (int i = 2; i < 5; ++i) {
    EXPECT_EQ(records[i].event, Event::kStatus);
    EXPECT_EQ(records[i].value, i - 1);
  }
  EXPECT_EQ(records[5].event, Event::kEnd);
  PnProgress::clearRecords();
  EXPECT_TRUE(PnProgress::records().empty());
}
