// PnBaseProtocolsPnDbStructure.cpp — registration of PnBaseProtocolsPnDbStructure.
#include "structure/PnBaseProtocolsPnDbStructure.h"

#include "pnv/PnvClassObjects.h"

// Looks up by class name the object registered for structures in a given drawing, returning the
// find result unchanged.
PN_DEFINE_PLAIN_CLASS(PnBaseProtocolsPnDbStructure, PnBaseProtocolsPnDbEntity)

OxDbObjectId PnBaseProtocolsPnDbStructure::getClassObjectId(OxDbDatabase* db) const {
  return PnvClassObjects::find(db, L"PnDbStructure");
}
