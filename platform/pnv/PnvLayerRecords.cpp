// PnvLayerRecords.cpp — layer records by class name, per drawing.
#include "pnv/PnvLayerRecords.h"

#include <map>

#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps a map from class name to layer record for each drawing. Setting a record creates the
// drawing's map on demand, while looking one up creates nothing.
PnvDatabaseRecords<std::map<std::wstring, PnvLayerRecord>>& records() {
  static auto* all = new PnvDatabaseRecords<std::map<std::wstring, PnvLayerRecord>>;  // databases may outlive statics
  return *all;
}

}  // namespace

const PnvLayerRecord* PnvLayerRecords::find(const OxDbDatabase* db, const std::wstring& className) {
  const auto* byClass = records().find(db);
  if (byClass == nullptr) return nullptr;
  const auto it = byClass->find(className);
  // The pointer leads into the stored map, so a later set for the same class changes what it
  // shows.
  return it == byClass->end() ? nullptr : &it->second;
}

void PnvLayerRecords::set(OxDbDatabase* db, const std::wstring& className, const PnvLayerRecord& record) {
  if (db != nullptr) records().obtain(db)[className] = record;
}
