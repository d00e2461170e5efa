// PnStructureSlots.h — services of higher subsystems that structures call: filled by their owners at load.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class OxDbDatabase;
class PnDbFeatureLabel;

// Each slot is filled by its owning subsystem during static initialization. An empty slot
// means that service is not part of the build: the structure then makes nothing with it.
struct PnStructureSlots {
  // Labels: a structure plan label with the style for the structure, at the location
  // (the value handed on with it), appended to the drawing and handed back open for
  // write; null when it cannot be made (also for a null style or structure id).
  PnDbFeatureLabel* (*createStructureLabel)(const OxDbObjectId& styleId, const OxDbObjectId& structureId,
                                            const OxGePoint3d& location, double value, OxDbDatabase* db) = nullptr;
};

// The process-wide slots, created on first use.
PnStructureSlots& pnStructureSlots();
