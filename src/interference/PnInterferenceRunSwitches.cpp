// PnInterferenceRunSwitches.cpp — the run's switches.
#include "interference/PnInterferenceRunSwitches.h"

PnInterferenceRunSwitches& pnInterferenceRunSwitches() {
  static PnInterferenceRunSwitches switches;
  return switches;
}
