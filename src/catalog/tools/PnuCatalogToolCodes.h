// PnuCatalogToolCodes.h — the status and last-error codes the table tools add to the catalog's.
#pragma once
#include <cstdint>

// The last-error code of the exported catalog interface that the table tools set (the
// others are in catalog/PnCatalogLastError.h). The number is part of the exported interface.
inline constexpr std::int32_t eCatErrCalcNotStored = 10;  // a calculated value stored neither as a result nor as a literal

// Status of the table expansion beside the catalog status codes of catalog/PnCatalogStatus.h.
inline constexpr int eCatCalcNotEvaluated = -212;  // a calculated column cannot be evaluated or stored
