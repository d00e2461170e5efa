// EvDisplaySets.cpp — names of the standard display sets.
#include "ev/EvDisplaySets.h"

EvRmCString EvDisplaySets::firstStandardSetName() { return L"Plan"; }

EvRmCString EvDisplaySets::secondStandardSetName() { return L"Model"; }
