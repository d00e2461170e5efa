// PnPipeAttributeList.cpp — the pipe class's attribute-id list.
#include "pipe/PnPipeAttributeList.h"

#include "ox/OxDbHostApplicationServices.h"
#include "pipe/PnDbPipe.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvClassRecords.h"

// Answers the pipe class's registered attribute ids as one id-list value, read from the class
// record of the given drawing or else the working one; on false the caller's value stays
// untouched.
bool PnPipeAttributeList::getAttributeIdList(std::uint32_t, PnAttribute& value, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  const PnvClassRecord* provider = PnvClassRecords::obtain(db, PnDbPipe::desc());
  if (provider == nullptr) return false;
  value = PnAttribute(kAttributeIdListId);
  value.setIdList(provider->attributeIds(0));
  return true;
}
