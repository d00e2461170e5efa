// PnStructureSlots.h — services of higher subsystems that structures call: filled by their owners at load.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"
#include "ox/OxadErrorStatus.h"
#include "structure/PnPartFamilyMapping.h"

class OxDbDatabase;
class PnDbFeatureLabel;
class PnDbStructure;

// Each slot is filled by its owning subsystem during static initialization. An empty slot
// means that service is not part of the build: the structure then makes nothing with it.
struct PnStructureSlots {
  // Labels: a structure plan label of the style on the structure at the position (0..1
  // along the ray from its centre to its outline) and direction (the label creator's object
  // form, PnDbStructureLabel::create): added to the drawing (the working one when null), on
  // the structure class's default label layer when asked; handed back open for write, or
  // closed when asked; null when it cannot be made (also for a null style or structure id).
  PnDbFeatureLabel* (*createStructureLabel)(bool closeAfter, const OxDbObjectId& styleId,
                                            const OxDbObjectId& structureId, const std::vector<OxDbObjectId>& path,
                                            double position, const OxGeVector3d& direction, OxDbDatabase* db,
                                            bool applyDefaultLayer) = nullptr;
  // Parts lists: re-resolves the part size of the structure (open for write) from its
  // catalog family: a part manager for the drawing's current structure catalog finds the
  // structure's size record and, when that succeeds, resizes the structure with it
  // (`resizeFlag` handed on). The manager's status.
  Oxad::ErrorStatus (*resizeStructure)(PnDbStructure* structure, bool resizeFlag) = nullptr;
  // Styles: what the structure style shows in plan: whether its display components 0
  // (outline) and 2 (symbol) are visible, whether it has a plan symbol block, and its plan
  // view option. False when the style does not open (the structure then has no plan
  // outline for ray tests).
  bool (*getPlanStyle)(const OxDbObjectId& styleId, bool& outlineVisible, bool& symbolVisible, bool& hasSymbolBlock,
                       int& planOption) = nullptr;
  // Parts lists: a copy of the family map of the catalog (its id compared without case)
  // that the drawing's part property mappings hold, the mappings object made when the
  // drawing has none. False when the object cannot be had or opened (a proxy or another
  // class); an empty map for a catalog it has nothing for.
  bool (*getPartPropertyMappings)(OxDbDatabase* db, const EvRmCString& catalogId, PnPartFamilyMappings& families) =
      nullptr;
};

// The process-wide slots, created on first use.
PnStructureSlots& pnStructureSlots();
