// PnCatalogPartCfgInitializer.h — the exported initializer object of the part configuration.
#pragma once

// Kept for the modules that construct it: constructing or destroying it does nothing;
// the part configuration is read once at start-up.
class PnCatalogPartCfgInitializer {
public:
  PnCatalogPartCfgInitializer() = default;
  virtual ~PnCatalogPartCfgInitializer();
};
