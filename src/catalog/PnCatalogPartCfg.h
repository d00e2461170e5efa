// PnCatalogPartCfg.h — the base of the catalog's part configuration readers.
#pragma once
#include "frame/PnPartConfigurationReader.h"

// What start-up runs (runPartConfiguration): `read` turns the configuration's parameter
// declarations into catalog definitions, `buildRecords` builds the per-domain part-type
// and shape caches. Holds no state.
class PnCatalogPartCfg : public PnPartConfigurationReader {
public:
  ~PnCatalogPartCfg() override;
  bool read() override = 0;
  bool buildRecords() override = 0;
};
