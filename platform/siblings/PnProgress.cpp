// PnProgress.cpp — the progress meter: its record and its bar on a terminal.
#include "siblings/PnProgress.h"

#include <unistd.h>

#include <cstdio>

namespace {

struct Meter {
  std::vector<PnProgress::Record> records;
  std::wstring text;
  long total = 0;
  bool running = false;
  bool enabled = true;
  int drawnWidth = -1;  // the bar's filled width last drawn; -1: nothing drawn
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
  if (!m.running || !m.enabled || m.total <= 0 || !onTerminal()) return;
  constexpr int kWidth = 40;
  const long clamped = done < 0 ? 0 : (done > m.total ? m.total : done);
  const int filled = static_cast<int>(clamped * kWidth / m.total);
  if (filled == m.drawnWidth) return;
  m.drawnWidth = filled;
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
  m.drawnWidth = -1;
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
