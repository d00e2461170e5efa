// PnNetworkPartUpdateQueue.cpp — parts just edited are queued in their drawing's network runtime state.
#include "network/PnDbNetworkState.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnPartModelSlots.h"
#include "pipe/PnDbPipe.h"

namespace {

// Routes an edited part to its drawing's network state, as the current pipe or the current
// structure. Code elsewhere reaches it only through the function slot filled below.
Oxad::ErrorStatus queueUpdatedPart(PnDbNetworkPart& part) {
  PnDbNetworkState* state = PnDbNetworkState::getNetworkState(part.database());
  if (state == nullptr) return Oxad::eKeyNotFound;
  return PnDbPipe::cast(&part) != nullptr ? state->setCurrentPipe(part.objectId())
                                          : state->setCurrentStructure(part.objectId());
}

// Initialised only for its side effect: the slot is filled during static initialisation, not by a
// call.
const bool g_slotFilled = [] {
  pnPartModelSlots().queueUpdatedPart = &queueUpdatedPart;
  return true;
}();

}  // namespace
