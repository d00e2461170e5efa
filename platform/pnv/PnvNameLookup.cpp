// PnvNameLookup.cpp — objects by name through the object registry.
#include "pnv/PnvNameLookup.h"

#include <vector>

#include "ev/EvObjectRegistry.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"

// Walks the registry's ids for a class in a drawing and returns the first object whose name
// matches exactly. Each object is open just while its name is read.
OxDbObjectId PnvNameLookup::findNamed(OxDbDatabase* db, const OxRxClass* cls, const std::wstring& name) {
  std::vector<OxDbObjectId> ids;
  EvObjectRegistry::appendIds(db, cls, ids);
  for (const OxDbObjectId& id : ids) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) continue;
    std::wstring found;
    // The name is compared before the close, so that a match and a mismatch both leave the object
    // closed.
    const bool named = IPnAttributeBin::readName(object, found) && found == name;
    object->close();
    if (named) return id;
  }
  return OxDbObjectId::kNull;
}
