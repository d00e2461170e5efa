// PnStructureLegacyBodies.cpp — the pass over a drawing just read that repairs the part bodies of old structures.
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "ev/EvDelegate.h"
#include "parts/PnOpenedObject.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

// The structures the drawing record lists at a version below the one that keeps bodies
// whole: their bodies are united again and their part blocks put on their layers. The
// record stays as it is for the other work it is read for.
void repairOldStructureBodies(OxDbDatabase* db) {
  PnNetworkServices* services = getNetworkServices();
  const EvDrawingRecord* record = services ? services->getDrawingRecord(db) : nullptr;
  if (record == nullptr) return;
  const std::vector<EvDrawingRecord::Entry> entries = record->entries();
  for (const EvDrawingRecord::Entry& entry : entries) {
    if (entry.version >= PnImpStructure::kLegacyBodyVersion) continue;
    PnOpenedObject<PnDbStructure> structure(entry.id, OxDb::kForWrite);
    if (!structure) continue;
    Oxad::ErrorStatus status = Oxad::eOk;
    structure->repairLegacyBodySolids(status);
    structure->setPartBlockLayer(structure->layerId());
  }
}

const bool g_slotFilled = [] {
  pnFrameCallbacks().repairOldStructureBodies = &repairOldStructureBodies;
  return true;
}();

}  // namespace
