// PnProgress.h — the utility module's progress meter for long passes on the host's thread.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One meter for the process: a pass starts a task with its text and the number of steps,
// reports how many it has done, and ends it. On a terminal the meter draws a bar on the
// error stream; anywhere else it is silent. Every call is kept in order as an event, so
// callers and tests can see what a pass reported.
class PnProgress {
public:
  enum class Event { kStart, kEnabled, kStatus, kEnd };
  struct Record {
    Event event;
    std::wstring text;  // the task text (kStart)
    long value = 0;     // the total (kStart), steps done (kStatus), 1 or 0 (kEnabled)
  };

  static void setProgressTaskStart(const std::wstring& text, long total);
  static void setProgressEnabled(bool enabled);
  static void setProgressTaskStatus(long done);
  static void setProgressEnd();

  // Whether a task is running (started and not ended).
  static bool isRunning();
  // The calls since the process started or the record was cleared.
  static const std::vector<Record>& records();
  static void clearRecords();
};
