// PnuCatalogGenerateGUID.cpp — new GUID texts for validation reports.
#include "catalog/tools/PnuCatalogGenerateGUID.h"

#include "catalog/tools/PnuValidationText.h"

EvRmCString PnuCatalogGenerateGUID::makeGuidText() const { return makeGuidBstr(); }
