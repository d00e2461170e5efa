// PnPayItemService.h — the quantity-takeoff module's assignment of pay items to drawing objects.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"
#include "siblings/PnPayItemId.h"

// Which pay items each object of a drawing carries, kept per drawing in memory (the
// takeoff module's own store; it outlives no drawing).
class PnPayItemService {
public:
  // Replaces the object's pay items; false for the null id.
  static bool assign(const OxDbObjectId& id, const std::vector<PnPayItemId>& items);
  // The object's pay items; empty when it has none.
  static std::vector<PnPayItemId> get(const OxDbObjectId& id);
};
