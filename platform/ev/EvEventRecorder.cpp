// EvEventRecorder.cpp — the recorded events, process-wide.
#include "ev/EvEventRecorder.h"

namespace {

// Holds one process-wide list, made on first use; events() returns a reference to it, so later
// changes show through.
std::vector<int>& recorded() {
  static std::vector<int> events;
  return events;
}

}  // namespace

void EvEventRecorder::record(int event) { recorded().push_back(event); }
const std::vector<int>& EvEventRecorder::events() { return recorded(); }
void EvEventRecorder::clear() { recorded().clear(); }
