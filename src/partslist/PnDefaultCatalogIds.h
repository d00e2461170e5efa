// PnDefaultCatalogIds.h — the default part catalog ids of the working drawing's unit system.
#pragma once
#include "catalog/PnPartCatalogId.h"

// The default pair, chosen by the drawing-unit flag of the working drawing: an imperial
// drawing gets the imperial structure and pipe catalogs, any other drawing (or none) the
// metric ones. The ids are used as written, not upper-cased. Answers `id`.
PnPartCatalogId& getDefaultCatalogIds(PnPartCatalogId& id);
