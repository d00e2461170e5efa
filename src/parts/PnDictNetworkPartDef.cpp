// PnDictNetworkPartDef.cpp — finding and adding part definitions by name.
#include "parts/PnDictNetworkPartDef.h"

#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartDef.h"

// Finds a drawing's part definitions by name and adds missing ones, with EvDict doing the opening,
// lookup and adding.
PN_DEFINE_PLAIN_CLASS(PnDictNetworkPartDef, EvDict)

PnDictNetworkPartDef::PnDictNetworkPartDef(OxDbDatabase* db)
    : EvDict(kDictionaryName, PnDbNetworkPartDef::desc(), PnDbNetworkPart::desc(), kCreateWhenMissing, db) {}

OxDbObjectId PnDictNetworkPartDef::getDictionaryId(OxDbDatabase* db) {
  OxDbObjectId id;
  PnDictNetworkPartDef(db).open(id);
  return id;
}

bool PnDictNetworkPartDef::hasPartDef(const EvRmCString& name, OxDbObjectId& id) const {
  return findRecord(name, id) == Oxad::eOk;
}

Oxad::ErrorStatus PnDictNetworkPartDef::findOrCreatePartDef(const EvRmCString& name, OxDbObjectId& id) const {
  id.setNull();
  OxDbObjectId dictionaryId;
  if (open(dictionaryId) != Oxad::eOk) return Oxad::eOk;
  // The existing definition's id is already in id here, so a caller can use it despite the status.
  if (findRecord(name, id) == Oxad::eOk) return Oxad::eDuplicateRecordName;
  auto* definition = new PnDbNetworkPartDef;
  const Oxad::ErrorStatus es = addRecord(name, definition, id);
  // A definition that was not added has no other owner, so it is deleted here.
  if (es != Oxad::eOk) delete definition;
  return es;
}
