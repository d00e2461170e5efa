// OxDbDatabaseReactor.h — reactors on every object of one database.
#pragma once
#include "ox/OxRxObject.h"

class OxDbDatabase;
class OxDbObject;

// Attached with OxDbDatabase::addReactor; told when an object is added, modified
// (the close after a write) or erased, and when the database goes away.
class OxDbDatabaseReactor : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbDatabaseReactor)
public:
  ~OxDbDatabaseReactor() override = default;
  virtual void objectAppended(const OxDbDatabase* db, const OxDbObject* obj) {}
  virtual void objectModified(const OxDbDatabase* db, const OxDbObject* obj) {}
  virtual void objectErased(const OxDbDatabase* db, const OxDbObject* obj, bool erasing) {}
  virtual void goodbye(const OxDbDatabase* db) {}
};
