// EvProfileRing.h — the name profiles use for their rings: the one plan ring type.
#pragma once
#include "ev/EvPlanRing.h"

// Profiles and plan outlines share one ring type (see EvPlanRing).
using EvProfileRing = EvPlanRing;
