// PnEnumItemList.h — the base module's list of enumeration items (id, display name, name).
#pragma once

#include "ev/EvRmCString.h"
#include "pnv/PnvListT.h"

struct PnEnumItem {
  int id = 0;
  EvRmCString displayName;
  EvRmCString name;
};

// Vocabulary listings hand their entries out in it; it is also the base module's
// name-pair list type, which keeps the per-domain part-configuration entries.
class PnEnumItemList : public PnvListT<PnEnumItem> {
public:
  using PnvListT<PnEnumItem>::append;
  void append(int id, const EvRmCString& displayName, const EvRmCString& name) {
    PnvListT<PnEnumItem>::append(PnEnumItem{id, displayName, name});
  }
};
