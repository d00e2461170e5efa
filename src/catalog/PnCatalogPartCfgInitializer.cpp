// PnCatalogPartCfgInitializer.cpp — the exported initializer object of the part configuration.
#include "catalog/PnCatalogPartCfgInitializer.h"

PnCatalogPartCfgInitializer::~PnCatalogPartCfgInitializer() = default;
