// PnImpEnt.cpp — runtime class of PnImpEnt and its editing test.
#include "ev/PnImpEnt.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxRxClass.h"

OX_DEFINE_MEMBERS(PnImpEnt, PnImpObj)

bool PnImpEnt::isEditableHere(int subentity, std::uint8_t flags) const {
  const OxDbDatabase* db = database();
  if (db == nullptr || db->isXrefDatabase()) return false;
  if (db != oxdbHostApplicationServices()->workingDatabase() || !db->tileMode()) return false;
  return subentity != kAnySubentity && flags == 0;
}
