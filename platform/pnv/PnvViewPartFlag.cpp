// PnvViewPartFlag.cpp — the view flag, kept per drawing.
#include "pnv/PnvViewPartFlag.h"

#include <map>

#include "ox/OxDbObject.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps one boolean per object id in a map for each drawing. set() and get() first turn away null
// objects and objects outside a database, since the drawing and the object id are the keys.
PnvDatabaseRecords<std::map<OxDbObjectId, bool>>& flagRecords() {
  static auto* records = new PnvDatabaseRecords<std::map<OxDbObjectId, bool>>;  // databases may outlive statics
  return *records;
}

}  // namespace

bool PnvViewPartFlag::set(OxDbObject* object, bool value) {
  if (object == nullptr || !object->isDatabaseResident()) return false;
  flagRecords().obtain(object->database())[object->objectId()] = value;
  return true;
}

bool PnvViewPartFlag::get(const OxDbObject* object) {
  if (object == nullptr || !object->isDatabaseResident()) return false;
  const auto* flags = flagRecords().find(object->database());
  if (flags == nullptr) return false;
  const auto found = flags->find(object->objectId());
  // False means either stored as false or never set; looking up with find() adds no entry.
  return found != flags->end() && found->second;
}
