// HostPlacedParts.h — what the command module's network and structure steps share: the drawing's parts, a new structure.
#pragma once
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

// The drawing's pipes and structures in model-space order.
inline void hostPlacedParts(OxDbDatabase& db, std::vector<OxDbObjectId>& pipes, std::vector<OxDbObjectId>& structures) {
  EvReadScope<OxDbBlockTableRecord> space(db.modelSpaceId());
  if (!space.isOpen()) return;
  for (const OxDbObjectId& id : space->entityIds()) {
    if (id.objectClass() == PnDbPipe::desc()) pipes.push_back(id);
    if (id.objectClass() == PnDbStructure::desc()) structures.push_back(id);
  }
}

// A structure of the definition at a pipe end: its sump 0.3 below the end, its rim 2 m
// above. Null when it cannot be appended.
inline OxDbObjectId hostAddStructureAt(OxDbDatabase& db, const OxDbObjectId& definition, const OxGePoint3d& end) {
  auto* structure = new PnDbStructure;
  // The rim is the location's z.
  structure->setLocation({end.x, end.y, end.z + 2.0});
  structure->setSumpElevation(end.z - 0.3);
  OxDbObjectId id;
  if (oxdbAppendToModelSpace(&db, structure, id) != Oxad::eOk) {
    delete structure;
    return OxDbObjectId::kNull;
  }
  EvWriteScope<PnDbStructure> placed(id);
  if (placed.isOpen() && definition.isValid()) placed->setPartDefinition(definition);
  return id;
}
