// PnSectionSourceRecord.h — one section source of a sample line group: what to section and its layer settings.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxDbObjectId.h"

// A group hands out one record per source; the layer settings are in the family's
// layer-name form, "*" standing for the section's name.
struct PnSectionSourceRecord {
  OxDbObjectId sourceId;
  bool sample = true;
  std::wstring layerName;
  std::uint32_t layerModifierKind = 0;
  std::wstring layerModifierValue;

  // The state a record is given before a group fills it.
  void reset() { *this = PnSectionSourceRecord{}; }
};
