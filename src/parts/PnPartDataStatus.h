// PnPartDataStatus.h — the module's own status codes of part data records and part definitions.
#pragma once
#include "catalog/PnCatalogStatus.h"
#include "ox/OxadErrorStatus.h"

// Operations of part data records and part definitions answer host statuses and these
// negative codes of the module, in the same status type.
namespace PnPartDataStatus {
// No field with the given key; a record that is no record to take. The number is the
// catalog's code for a context without definition.
inline constexpr Oxad::ErrorStatus eFieldNotServed = static_cast<Oxad::ErrorStatus>(eCatNoDefinition);
// The solid block of a part definition holds no 3D solid or body entity.
inline constexpr Oxad::ErrorStatus eNoBodyInSolidBlock = static_cast<Oxad::ErrorStatus>(-315);
// The repair of an old part body could not unite its separated bodies.
inline constexpr Oxad::ErrorStatus eBodyUnionFailed = static_cast<Oxad::ErrorStatus>(-310);
}  // namespace PnPartDataStatus
