// PnDisplayDriver.cpp — representation by class, and the draw of a model space.
#include "display/PnDisplayDriver.h"

#include <vector>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDbDispRepStructure.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"

// Maps an entity's class to one shared representation and runs it against a stream. Both public
// draws go through drawEntity, which lends the entity to the stream for the length of the call.
// drawModelSpace feeds it from the database, while traceOutline feeds it a collecting stream and
// reads back the result.
PnDbDispRep* PnDisplayDriver::representationFor(const OxDbEntity& entity) {
  // The representations keep only working state between draws; one of each serves all.
  static auto* const pipes = new PnDbDispRepPipe;
  static auto* const structures = new PnDbDispRepStructure;
  if (PnDbPipe::cast(&entity) != nullptr) return pipes;
  if (PnDbStructure::cast(&entity) != nullptr) return structures;
  return nullptr;
}

bool PnDisplayDriver::drawEntity(EvStreamOxad& stream, const OxDbEntity& entity) {
  PnDbDispRep* representation = representationFor(entity);
  if (representation == nullptr) return false;
  // The previous entity is put back afterwards, so a draw started from within another leaves the
  // outer one's entity in place.
  const OxDbEntity* before = stream.entity();
  stream.setEntity(&entity);
  const bool drawn = representation->drawEntity(stream);
  stream.setEntity(before);
  return drawn;
}

std::size_t PnDisplayDriver::drawModelSpace(OxDbDatabase& db, EvStreamOxad& stream) {
  OxDbBlockTableRecord* space = nullptr;
  if (oxdbOpenObject(space, db.modelSpaceId(), OxDb::kForRead) != Oxad::eOk) return 0;
  // The ids are copied so that the block record can be closed before any entity is opened or
  // drawn.
  const std::vector<OxDbObjectId> ids = space->entityIds();
  space->close();
  std::size_t drawn = 0;
  for (const bool structures : {false, true})
    for (const OxDbObjectId& id : ids) {
      OxDbEntity* entity = nullptr;
      if (oxdbOpenObject(entity, id, OxDb::kForRead) != Oxad::eOk) continue;
      // A pipe casts to null, giving false == false, and draws in the first pass; a structure
      // matches only in the second.
      if ((PnDbStructure::cast(entity) != nullptr) == structures && drawEntity(stream, *entity)) ++drawn;
      entity->close();
    }
  return drawn;
}

Oxad::ErrorStatus PnDisplayDriver::traceOutline(const OxDbEntity& entity, EvPlanOutline& outline) {
  if (representationFor(entity) == nullptr) return Oxad::eNotApplicable;
  EvStreamCurves stream(entity.database());
  drawEntity(stream, entity);
  // The collected outline decides success, not drawEntity's answer; on failure the caller's
  // outline stays untouched.
  if (!stream.collected().isUsable()) return Oxad::eInvalidExtents;
  outline.appendRings(stream.collected());
  return Oxad::eOk;
}
