// PnProjectStoreExtension.cpp — runtime classes of the project-store extensions, and the per-drawing service.
#include "pnv/PnProjectStoreExtension.h"

#include "ox/OxRxClass.h"
#include "pnv/PnvDatabaseRecords.h"

// Defines the runtime-class members of the two extension classes and keeps a PnvProjectStore per
// drawing in one shared table, which find only searches and obtain fills on demand.
OX_DEFINE_MEMBERS(PnProjectStoreExtension, OxRxObject)
OX_DEFINE_MEMBERS(PnPseShareObjectBase, PnProjectStoreExtension)

namespace {

PnvDatabaseRecords<PnvProjectStore>& stores() {
  static auto* records = new PnvDatabaseRecords<PnvProjectStore>;  // databases may outlive statics
  return *records;
}

}  // namespace

void PnPseShareObjectBase::setLocation(std::wstring folder, std::wstring name, std::wstring firstSubPath,
                                       std::wstring secondSubPath) {
  m_folder = std::move(folder);
  m_name = std::move(name);
  m_firstSubPath = std::move(firstSubPath);
  m_secondSubPath = std::move(secondSubPath);
}

// The cast lets a caller holding a const database still change the store, for example through
// setReady.
PnvProjectStore* PnvProjectStore::find(const OxDbDatabase* db) { return const_cast<PnvProjectStore*>(stores().find(db)); }

PnvProjectStore& PnvProjectStore::obtain(OxDbDatabase* db) { return stores().obtain(db); }
