// PnStructureFrameSlots.cpp — what the frame's drawing-level passes ask of structures.
#include "ev/EvPlanOutline.h"
#include "frame/PnFrameCallbacks.h"
#include "parts/PnOpenedObject.h"
#include "structure/PnDbStructure.h"
#include "structure/PnDbStructureReactor.h"

namespace {

using Structure = PnOpenedObject<PnDbStructure>;

// Opens a structure by id for the frame, passes one request to it and returns an answer that also
// covers an id that does not open. Integers then fall back to 0, pointers to null and statuses to
// the open's own status. The functions have internal linkage, so the frame reaches them through
// the slots filled below.
int createQueuedLabels(const OxDbObjectId& id) {
  const Structure structure(id, OxDb::kForRead, Structure::Typed{});
  return structure ? structure->createQueuedLabels() : 0;
}

Oxad::ErrorStatus addStructureToNetwork(const OxDbObjectId& id) {
  const Structure structure(id, OxDb::kForRead, Structure::Typed{});
  return structure ? structure->addToNetwork() : structure.status();
}

// Copies carry no reactor of their own (only structures read from a file get one as they are read).
void attachStructureReactor(const OxDbObjectId& id) {
  // Each successful call makes a new reactor, so a copy should pass through here once.
  const Structure structure(id, OxDb::kForRead, Structure::Typed{});
  if (structure) structure->addReactor(new PnDbStructureReactor);
}

std::unique_ptr<EvPlanOutline> copyFirstOutline(const OxDbObjectId& id) {
  const Structure structure(id, OxDb::kForRead, Structure::Typed{});
  return structure ? structure->copyFirstOutline() : nullptr;
}

std::unique_ptr<EvPlanOutline> copySecondOutline(const OxDbObjectId& id) {
  const Structure structure(id, OxDb::kForRead, Structure::Typed{});
  return structure ? structure->copySecondOutline() : nullptr;
}

// Opens for write, unlike the other requests in this group, which open for read.
Oxad::ErrorStatus captureOutlines(const OxDbObjectId& id) {
  const Structure structure(id, OxDb::kForWrite, Structure::Typed{});
  return structure ? structure->captureOutlines() : structure.status();
}

// The flag exists so that its initializer runs during static initialization; its value is not
// read.
const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.createQueuedLabels = &createQueuedLabels;
  slots.addStructureToNetwork = &addStructureToNetwork;
  slots.attachStructureReactor = &attachStructureReactor;
  slots.copyFirstOutline = &copyFirstOutline;
  slots.copySecondOutline = &copySecondOutline;
  slots.captureOutlines = &captureOutlines;
  return true;
}();

}  // namespace
