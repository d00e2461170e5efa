// PnCatalogPartCfg.cpp — the base of the catalog's part configuration readers.
#include "catalog/PnCatalogPartCfg.h"

PnCatalogPartCfg::~PnCatalogPartCfg() = default;
