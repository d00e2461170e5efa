// OxDbHostApplicationServices.h — process-wide host services: the working database.
#pragma once
#include "ox/OxRxObject.h"

class OxDbDatabase;

// The drawing that operations without a database of their own work on. A
// database that is destroyed stops being the working database.
class OxDbHostApplicationServices : public OxRxObject {
  OX_DECLARE_MEMBERS(OxDbHostApplicationServices)
public:
  OxDbDatabase* workingDatabase() const { return m_working; }
  void setWorkingDatabase(OxDbDatabase* db) { m_working = db; }

private:
  OxDbDatabase* m_working = nullptr;
};

OxDbHostApplicationServices* oxdbHostApplicationServices();
