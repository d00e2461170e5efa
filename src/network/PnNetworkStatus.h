// PnNetworkStatus.h — the module's own status codes of network operations.
#pragma once
#include "ox/OxadErrorStatus.h"

// Network operations answer host statuses (Oxad::ErrorStatus) and these codes beside
// them; the numbers are part of the exported interface, so code always uses the names.
namespace PnNetworkStatus {

// A part to be moved to another network is not in the source network's list.
inline constexpr Oxad::ErrorStatus ePartNotInNetwork = static_cast<Oxad::ErrorStatus>(20050);

}  // namespace PnNetworkStatus
