// PnCatalogServiceSlots.h — slots through which higher subsystems give the catalog what they own.
#pragma once

class PnPartCatalogId;

// Filled by the owning subsystem during static initialization, so the catalog never
// includes it. An empty slot means that subsystem is not part of the build.
struct PnCatalogServiceSlots {
  // The default catalog id pair of the working drawing's unit system (parts lists).
  PnPartCatalogId& (*getDefaultCatalogIds)(PnPartCatalogId& id) = nullptr;
};

// The process-wide slots, created on first use.
PnCatalogServiceSlots& pnCatalogServiceSlots();
