// PnvDrawingSettings.cpp — per-drawing string settings in memory.
#include "pnv/PnvDrawingSettings.h"

#include <map>
#include <string>
#include <utility>

#include "pnv/PnvDatabaseRecords.h"
#include "win/WinText.h"

namespace {

// (node path folded for case, attribute id) -> value.
using SettingKey = std::pair<std::wstring, std::uint32_t>;
using Settings = std::map<SettingKey, EvRmCString>;

PnvDatabaseRecords<Settings>& settings() {
  static auto* records = new PnvDatabaseRecords<Settings>;
  return *records;
}

SettingKey keyOf(const EvRmCString& nodePath, std::uint32_t attributeId) {
  return {winNoCaseKey(nodePath), attributeId};
}

}  // namespace

bool PnvDrawingSettings::getString(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                   EvRmCString& value) {
  const Settings* stored = settings().find(db);
  if (stored == nullptr) return false;
  const auto it = stored->find(keyOf(nodePath, attributeId));
  if (it == stored->end()) return false;
  value = it->second;
  return true;
}

bool PnvDrawingSettings::setString(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                   const EvRmCString& value) {
  if (db == nullptr) return false;
  settings().obtain(db)[keyOf(nodePath, attributeId)] = value;
  return true;
}

bool PnvDrawingSettings::remove(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId) {
  if (settings().find(db) == nullptr) return false;
  return settings().obtain(db).erase(keyOf(nodePath, attributeId)) != 0;
}
