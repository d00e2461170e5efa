// PnInterferenceRunSwitches.h — process-wide switches of the check run, for tests and measurements.
#pragma once

// A run hands the clash test only the pairs whose boxes meet (PnInterferenceCandidates).
// These switches let a test compare that with every pair, and make the drawing refuse an
// interference. Both start off; whoever sets one restores it.
struct PnInterferenceRunSwitches {
  // Test every pair, as the plain loop over all pairs does.
  bool allPairs = false;
  // Counting from 1, the interference of this number that a run adds is refused by the
  // drawing (0: none is).
  int refuseInterference = 0;
};

PnInterferenceRunSwitches& pnInterferenceRunSwitches();
