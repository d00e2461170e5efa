// PnvReferenceState.cpp — the base module's data-reference state (stamping by default).
#include "pnv/PnvReferenceState.h"

namespace {

int g_state = PnvReferenceState::kStamping;

}  // namespace

int PnvReferenceState::state() { return g_state; }

void PnvReferenceState::setState(int state) { g_state = state; }
