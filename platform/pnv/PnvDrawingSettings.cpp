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
using IntegerSettings = std::map<SettingKey, int>;

PnvDatabaseRecords<Settings>& settings() {
  static auto* records = new PnvDatabaseRecords<Settings>;
  return *records;
}

PnvDatabaseRecords<IntegerSettings>& integerSettings() {
  static auto* records = new PnvDatabaseRecords<IntegerSettings>;
  return *records;
}

SettingKey keyOf(const EvRmCString& nodePath, std::uint32_t attributeId) {
  return {winNoCaseKey(nodePath), attributeId};
}

template <typename Map, typename Value>
bool lookUp(const PnvDatabaseRecords<Map>& records, const OxDbDatabase* db, const EvRmCString& nodePath,
            std::uint32_t attributeId, Value& value) {
  const Map* stored = records.find(db);
  if (stored == nullptr) return false;
  const auto it = stored->find(keyOf(nodePath, attributeId));
  if (it == stored->end()) return false;
  value = it->second;
  return true;
}

}  // namespace

bool PnvDrawingSettings::getString(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                   EvRmCString& value) {
  return lookUp(settings(), db, nodePath, attributeId, value);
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

bool PnvDrawingSettings::getInteger(const OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                    int& value) {
  return lookUp(integerSettings(), db, nodePath, attributeId, value);
}

bool PnvDrawingSettings::setInteger(OxDbDatabase* db, const EvRmCString& nodePath, std::uint32_t attributeId,
                                    int value) {
  if (db == nullptr) return false;
  integerSettings().obtain(db)[keyOf(nodePath, attributeId)] = value;
  return true;
}
