// PnProgress.cpp — the progress meter: its record and its bar on a terminal.
#include "siblings/PnProgress.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Keeps one process-wide progress state that the static methods share, together with a growing
// list of events. A start resets the state, status calls log an event and redraw the bar, and an
// end closes the line. Events are logged whether or not a bar can be shown. There is no locking,
// so calls belong on one thread.
struct Meter {
  std::vector<PnProgress::Record> records;
  std::wstring text;
  long total = 0;
  bool running = false;
  bool enabled = true;
  int drawnWidth = -1;  // the bar's filled width last drawn; -1: nothing drawn
  long done = 0;
  long cancelAt = 0;
  bool cancelled = false;
};

Meter& meter() {
  static Meter state;
  return state;
}

bool onTerminal() { return ::isatty(STDERR_FILENO) == 1; }

// Draws the bar again only when its filled width changes, so a pass of many small steps
// does not flood the terminal.
void draw(long done) {
  Meter& m = meter();
  // The total must be above zero because it divides below.
  if (!m.running || !m.enabled || m.total <= 0 || !onTerminal()) return;
  constexpr int kWidth = 40;
  const long clamped = done < 0 ? 0 : (done > m.total ? m.total : done);
  // Multiplied before dividing, as whole-number division would otherwise give 0 until the last
  // step: 3 of 8 steps fill 3 * 40 / 8 = 15 columns.
  const int filled = static_cast<int>(clamped * kWidth / m.total);
  if (filled == m.drawnWidth) return;
  m.drawnWidth = filled;
  // The carriage return draws over the previous bar; the first precision cuts the row of signs to
  // the filled width and the second pads the rest with blanks.
  std::fprintf(stderr, "\r%ls [%.*s%*s] %ld/%ld", m.text.c_str(), filled, "========================================",
               kWidth - filled, "", clamped, m.total);
  std::fflush(stderr);
}

}  // namespace

void PnProgress::setProgressTaskStart(const std::wstring& text, long total) {
  Meter& m = meter();
  m.records.push_back({Event::kStart, text, total});
  m.text = text;
  m.total = total;
  m.running = true;
  m.enabled = true;
  // Forces the first draw, even at width 0. The step set by cancelAtStep is not reset here, so it
  // applies to later tasks too.
  m.drawnWidth = -1;
  m.done = 0;
  m.cancelled = false;
  draw(0);
}

void PnProgress::setProgressEnabled(bool enabled) {
  Meter& m = meter();
  m.records.push_back({Event::kEnabled, std::wstring(), enabled ? 1 : 0});
  m.enabled = enabled;
}

void PnProgress::setProgressTaskStatus(long done) {
  meter().records.push_back({Event::kStatus, std::wstring(), done});
  draw(done);
}

void PnProgress::setProgressEnd() {
  Meter& m = meter();
  m.records.push_back({Event::kEnd, std::wstring(), 0});
  // The line break is needed only when a bar was drawn; otherwise the error stream stays
  // untouched.
  if (m.running && m.drawnWidth >= 0 && onTerminal()) {
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
  }
  m.running = false;
  m.drawnWidth = -1;
}

bool PnProgress::isRunning() { return meter().running; }

const std::vector<PnProgress::Record>& PnProgress::records() { return meter().records; }

void PnProgress::clearRecords() { meter().records.clear(); }

void PnProgress::setProgressStart(const std::wstring& title, long total, int) { setProgressTaskStart(title, total); }

void PnProgress::setProgressTitle(const std::wstring& title) {
  Meter& m = meter();
  m.records.push_back({Event::kTitle, title, 0});
  m.text = title;
}

void PnProgress::setProgressText(const std::wstring& text) { meter().records.push_back({Event::kText, text, 0}); }

bool PnProgress::incProgressStatusWithCancel() {
  Meter& m = meter();
  setProgressTaskStatus(++m.done);
  // With cancelAtStep(3) the third step is the first to answer true, and the answer holds until
  // the next start.
  if (m.cancelAt > 0 && m.done >= m.cancelAt) m.cancelled = true;
  return m.cancelled;
}

bool PnProgress::isProgressCanceled() { return meter().cancelled; }

long PnProgress::progressDone() { return meter().done; }

void PnProgress::cancelAtStep(long step) { meter().cancelAt = step < 0 ? 0 : step; }
