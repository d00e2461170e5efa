// PnPartSlot.h — a connection slot of a given part, as the join operations take it.
#pragma once
#include <cstdint>

#include "ox/OxDbObjectId.h"

// The part and its 1-based slot number; slot 0 asks for the part's first free slot.
struct PnPartSlot {
  OxDbObjectId partId;
  std::int32_t slot = 0;
};
