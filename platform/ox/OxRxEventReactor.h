// OxRxEventReactor.h — reactors on application-wide drawing events.
#pragma once
#include <string>

#include "ox/OxRxObject.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbIdMapping;

// Attached to the one OxRxEvent object (found in the system registry under
// "OxRxEvent"). Every event does nothing unless a reactor overrides it.
class OxRxEventReactor : public OxRxObject {
  OX_DECLARE_MEMBERS(OxRxEventReactor)
public:
  ~OxRxEventReactor() override = default;
  virtual void databaseConstructed(OxDbDatabase* db) {}
  virtual void databaseToBeDestroyed(OxDbDatabase* db) {}
  // A drawing has been read from `path`.
  virtual void dwgFileOpened(OxDbDatabase* db, const std::wstring& path) {}
  virtual void beginSave(OxDbDatabase* db, const std::wstring& path) {}
  virtual void saveComplete(OxDbDatabase* db, const std::wstring& path) {}
  virtual void beginInsert(OxDbDatabase* to, OxDbDatabase* from) {}
  virtual void otherInsert(OxDbDatabase* to, OxDbIdMapping& map, OxDbDatabase* from) {}
  virtual void endInsert(OxDbDatabase* to) {}
  virtual void beginDeepClone(OxDbDatabase* to, OxDbIdMapping& map) {}
  virtual void beginDeepCloneXlation(OxDbIdMapping& map, Oxad::ErrorStatus* status) {}
  virtual void endDeepClone(OxDbIdMapping& map) {}
};
