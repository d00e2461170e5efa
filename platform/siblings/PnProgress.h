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
  enum class Event { kStart, kEnabled, kStatus, kEnd, kTitle, kText };
  struct Record {
    Event event;
    std::wstring text;  // the task text (kStart), the title (kTitle), the step text (kText)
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

  // The meter of passes the user may cancel: a start with the title and the number of
  // steps (the last argument is the meter's style, kept for the caller), a title and a
  // text shown above the bar, a step that answers whether the user cancelled, and the
  // question whether the user has cancelled since the start. A start clears the cancel.
  static void setProgressStart(const std::wstring& title, long total, int style);
  static void setProgressTitle(const std::wstring& title);
  static void setProgressText(const std::wstring& text);
  static bool incProgressStatusWithCancel();
  static bool isProgressCanceled();
  // Steps done since the last start.
  static long progressDone();
  // The user's cancel, for tests and scripted runs: the meter reports a cancel once it
  // reaches that many steps (0: never). It holds until it is set again.
  static void cancelAtStep(long step);
};
