// PnPartStatus.h — the module's own negative status codes of network parts and connectors.
#pragma once
#include "ox/OxadErrorStatus.h"

// Part and connector operations answer host statuses (Oxad::ErrorStatus) and these codes
// of the module beside them. The numbers are part of the exported interface, so code
// always uses the names.
namespace PnPartStatus {

// A result array that must be empty on entry was not.
inline constexpr Oxad::ErrorStatus eResultNotEmpty = static_cast<Oxad::ErrorStatus>(-1);
// A connection slot names no connector.
inline constexpr Oxad::ErrorStatus eNoConnector = static_cast<Oxad::ErrorStatus>(-107);

// A slot or connector is joined already (or is not joined when it must be).
inline constexpr Oxad::ErrorStatus eAlreadyJoined = static_cast<Oxad::ErrorStatus>(-108);
// A slot number outside the part's slots (or no slot joined to the given part).
inline constexpr Oxad::ErrorStatus eSlotNotFound = static_cast<Oxad::ErrorStatus>(-109);
// No slot record names a valid connected object.
inline constexpr Oxad::ErrorStatus eNoConnectedId = static_cast<Oxad::ErrorStatus>(-116);
// No route joins the two parts.
inline constexpr Oxad::ErrorStatus eNoRoute = static_cast<Oxad::ErrorStatus>(-117);

// Audit: the part's network does not list the part.
inline constexpr Oxad::ErrorStatus ePartNotListed = static_cast<Oxad::ErrorStatus>(221);

}  // namespace PnPartStatus
