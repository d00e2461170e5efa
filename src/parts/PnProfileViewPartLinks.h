// PnProfileViewPartLinks.h — dropping every profile-view reference of a network part.
#pragma once
#include "ox/OxadErrorStatus.h"

class PnDbNetworkPart;

// W: the part forgets the profile views it is shown in and its profile-view part (a copy
// whose references are still its source's starts without any).
Oxad::ErrorStatus clearProfileViewPartIds(PnDbNetworkPart& part);
