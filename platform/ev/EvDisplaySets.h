// EvDisplaySets.h — the framework's two standard display sets.
#pragma once
#include "ev/EvRmCString.h"

// Display-representation classes are recorded under the names of the sets they belong
// to; the framework later adds them to every drawing's sets of those names.
class EvDisplaySets {
public:
  static EvRmCString firstStandardSetName();
  static EvRmCString secondStandardSetName();
};
