// PnImpEnt.cpp — runtime class of PnImpEnt and the framework's editability rule.
#include "ev/PnImpEnt.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxRxClass.h"

// Supplies the entity level's default edit rule, which accepts every request, and a stricter
// working-drawing rule that derived classes can call from their own isEditableHere.
OX_DEFINE_MEMBERS(PnImpEnt, PnImpObj)

bool PnImpEnt::isEditableHere(std::int32_t, std::uint8_t) const { return true; }

bool PnImpEnt::isEditableInWorkingModelSpace(std::int32_t viewport, std::uint8_t flags) const {
  const OxDbDatabase* db = database();
  // The null test must come first, because the later tests dereference db.
  if (db == nullptr || db->isXrefDatabase() || db != oxdbHostApplicationServices()->workingDatabase()) return false;
  return db->tileMode() && viewport != kNoViewport && flags == 0;
}
