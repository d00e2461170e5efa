// PnvDataSourceManager.h — the base module's data sources of one drawing, by name.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class PnvDataSource;

// The sources live in the dictionary "PNV_DATA_SOURCES" of the drawing's named objects,
// each under its name.
class PnvDataSourceManager {
public:
  static constexpr const wchar_t* kDictionaryKey = L"PNV_DATA_SOURCES";

  explicit PnvDataSourceManager(OxDbDatabase* db) : m_db(db) {}
  virtual ~PnvDataSourceManager() = default;
  // eKeyNotFound for a name of none (or without a drawing).
  Oxad::ErrorStatus findDataSource(const std::wstring& name, OxDbObjectId& id) const;
  // Adds the new source under its name: eDuplicateRecordName when one is there.
  Oxad::ErrorStatus addDataSource(PnvDataSource* source, OxDbObjectId& id);

private:
  OxDbDatabase* m_db;
};
