// PnStructureStatus.h — the module's own status codes of structure operations.
#pragma once
#include "ox/OxadErrorStatus.h"

// Structure operations answer host statuses, the part codes (PnPartStatus) and these
// codes beside them; the numbers are part of the exported interface.
namespace PnStructureStatus {

// A snap mode other than the location, the first or the nearest connection points.
inline constexpr Oxad::ErrorStatus eUnknownSnapMode = static_cast<Oxad::ErrorStatus>(-1);
// Removing the connection to a part failed.
inline constexpr Oxad::ErrorStatus eDisconnectFailed = static_cast<Oxad::ErrorStatus>(-110);
// A snap onto connection points of a structure whose part definition marks none.
inline constexpr Oxad::ErrorStatus eNoConnectionPoints = static_cast<Oxad::ErrorStatus>(-316);
// A pipe at a slot meets the structure with neither end.
inline constexpr Oxad::ErrorStatus ePipeMeetsNeitherEnd = static_cast<Oxad::ErrorStatus>(-108);
// The structure has no connected pipe at all.
inline constexpr Oxad::ErrorStatus eNoConnectedPipes = static_cast<Oxad::ErrorStatus>(-113);
// A dimension of the part data is missing or not positive.
inline constexpr Oxad::ErrorStatus eMissingDimension = static_cast<Oxad::ErrorStatus>(137);
// The implementation's database object is not a structure.
inline constexpr Oxad::ErrorStatus eNotAStructure = static_cast<Oxad::ErrorStatus>(15);

// Inlet and hydraulic attributes (PnInletAttributes): an attribute the structure does
// not have now, or an invalid bypass target; the inlet location or tailwater condition
// read under an inlet type that has none; a value the part drives, a missing owner or a
// store that failed (the host's 340); storing the inlet location or the tailwater
// condition failed.
inline constexpr Oxad::ErrorStatus eAttributeNotPresent = Oxad::eInvalidInput;
inline constexpr Oxad::ErrorStatus eAttributeDoesNotApply = Oxad::eNotApplicable;
inline constexpr Oxad::ErrorStatus eAttributeRefused = static_cast<Oxad::ErrorStatus>(340);
inline constexpr Oxad::ErrorStatus eAttributeStoreFailed = Oxad::eNoResult;
// A feature export without a feature writer.
inline constexpr Oxad::ErrorStatus eNoFeatureWriter = static_cast<Oxad::ErrorStatus>(93);

}  // namespace PnStructureStatus
