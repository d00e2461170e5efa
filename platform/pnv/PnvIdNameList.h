// PnvIdNameList.h — the base module's list of (identifier, display name, name) entries.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"
#include "pnv/PnvListT.h"

struct PnvIdNameEntry {
  std::int32_t id = 0;
  EvRmCString displayName;
  EvRmCString name;
};

// The list in which the catalog hands out part types, shapes, domains and set values.
class PnvIdNameList : public PnvListT<PnvIdNameEntry> {
public:
  using PnvListT<PnvIdNameEntry>::append;
  void append(std::int32_t id, const EvRmCString& displayName, const EvRmCString& name) {
    PnvListT<PnvIdNameEntry>::append(PnvIdNameEntry{id, displayName, name});
  }
};
