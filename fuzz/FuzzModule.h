// FuzzModule.h — what every harness shares: the loaded module and the body operations.
#pragma once
#include "ox/OxDbModelerEntity.h"

namespace pnfuzz {

// Loads the sibling modules and this program's copy of the module once, the host's
// way, so network part records read as the module's own classes; false on failure.
bool loadModuleOnce();

// Puts a body through the operations that damaged bytes once crashed or hung in:
// extents, the empty and validity tests, counts, union both ways with a box, writing.
void exerciseBody(const GkiBody& body);

}  // namespace pnfuzz
