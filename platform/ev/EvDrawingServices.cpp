// EvDrawingServices.cpp — finding a drawing's service object.
#include "ev/EvDrawingServices.h"

#include "ox/OxDbDatabase.h"

// Takes a non-null root dictionary id as the sign of a ready drawing; on false, services is left
// unchanged.
bool EvDrawingServices::find(OxDbDatabase* db, EvDrawingServices& services) {
  if (db == nullptr) return false;
  const OxDbObjectId root = db->namedObjectsDictionaryId();
  if (root.isNull()) return false;
  services.m_db = db;
  services.m_objectId = root;
  return true;
}
