// PnBenchGoal.h — the goals a benchmark program states: one line each, and the exit status.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace pnbench {

// The goals checked so far in this program and how many were missed.
struct GoalTally {
  int checked = 0;
  int missed = 0;
};

inline GoalTally& goalTally() {
  static GoalTally tally;
  return tally;
}

// Checks `figure <op> limit` (op one of "<=", "<", ">=", ">", "==") and prints one line,
// "GOAL <name>: <figure> <op> <limit> met|MISSED", that scripts/bench collects. A figure
// that is not a number (a run that did not happen) misses its goal.
inline bool goal(const std::string& name, double figure, const char* op, double limit) {
  bool met = false;
  if (figure == figure) {
    if (std::strcmp(op, "<=") == 0) met = figure <= limit;
    else if (std::strcmp(op, "<") == 0) met = figure < limit;
    else if (std::strcmp(op, ">=") == 0) met = figure >= limit;
    else if (std::strcmp(op, ">") == 0) met = figure > limit;
    else if (std::strcmp(op, "==") == 0) met = figure == limit;
  }
  GoalTally& tally = goalTally();
  ++tally.checked;
  if (!met) ++tally.missed;
  std::printf("GOAL %s: %.4g %s %.4g %s\n", name.c_str(), figure, op, limit, met ? "met" : "MISSED");
  std::fflush(stdout);
  return met;
}

// The worse of two figures for a goal of the op: the larger for an upper limit, the
// smaller for a lower one; a figure that is not a number is the worst of all.
inline double worseFigure(const char* op, double a, double b) {
  if (a != a || b != b) return a != a ? a : b;
  return op[0] == '<' ? std::max(a, b) : std::min(a, b);
}

// The program's exit status: 1 when a goal was missed, 0 otherwise.
inline int goalsExitCode() { return goalTally().missed > 0 ? 1 : 0; }

}  // namespace pnbench
