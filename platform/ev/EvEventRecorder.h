// EvEventRecorder.h — the framework's recorder of numbered events objects report while they react.
#pragma once
#include <vector>

// Objects report what they did on a notification by number; the recorder keeps the
// numbers in order until cleared (process-wide, host thread only).
class EvEventRecorder {
public:
  static void record(int event);
  static const std::vector<int>& events();
  static void clear();
};
