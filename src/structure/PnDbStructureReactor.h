// PnDbStructureReactor.h — the transient reactor every structure carries.
#pragma once
#include "ox/OxDbObjectReactor.h"
#include "ox/OxRxObject.h"

// Attached to a structure when it is read from a drawing file, or made or swapped by the
// part factory; not one of the module's registered classes. The structure owns it: it
// removes and deletes itself when the structure says goodbye. When the structure is
// modified it tells the base services (unless the change is being undone) and, when the
// structure moved, has the owning network re-sort its structures.
class PnDbStructureReactor : public OxDbObjectReactor {
  OX_DECLARE_MEMBERS(PnDbStructureReactor)
public:
  PnDbStructureReactor() = default;
  ~PnDbStructureReactor() override = default;

  void modified(const OxDbObject* obj) override;
  // Detaches from the object and deletes itself; nothing without an object.
  void goodbye(const OxDbObject* obj) override;
};
