// PnPipeFrameSlots.cpp — what the frame's drawing-level passes ask of pipes.
#include "frame/PnFrameCallbacks.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnDbPipeReactor.h"

namespace {

using Pipe = PnOpenedObject<PnDbPipe>;

int convertLegacyItems(const OxDbObjectId& id) {
  const Pipe pipe(id, OxDb::kForRead, Pipe::Typed{});
  return pipe ? pipe->convertLegacyItems() : 0;
}

Oxad::ErrorStatus addPipeToNetwork(const OxDbObjectId& id) {
  const Pipe pipe(id, OxDb::kForRead, Pipe::Typed{});
  if (!pipe) return pipe.status();
  Oxad::ErrorStatus status = Oxad::eOk;
  pipe->addToNetwork(status);
  return status;
}

// Copies carry no reactor of their own (only pipes read from a file get one as they are read).
void attachPipeReactor(const OxDbObjectId& id) {
  const Pipe pipe(id, OxDb::kForRead, Pipe::Typed{});
  if (pipe) pipe->addReactor(new PnDbPipeReactor);
}

const bool g_slotsFilled = [] {
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.convertLegacyItems = &convertLegacyItems;
  slots.addPipeToNetwork = &addPipeToNetwork;
  slots.attachPipeReactor = &attachPipeReactor;
  return true;
}();

}  // namespace
