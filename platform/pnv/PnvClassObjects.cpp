// PnvClassObjects.cpp — per-class dictionaries under one named-objects entry.
#include "pnv/PnvClassObjects.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"
#include "pnv/PnvDatabaseRecords.h"

#include <map>
#include <utility>

namespace {

// Finds or makes one dictionary per class name in a drawing, and separately remembers attribute
// choices per drawing in memory. The dictionaries are drawing objects reached through the
// named-objects dictionary; the choices never touch them and live in a process-wide table keyed by
// class name and attribute id.
OxDbObject* newDictionary() { return new OxDbDictionary; }

OxDbObjectId lookUp(OxDbDatabase* db, const std::wstring& className, bool make) {
  if (db == nullptr || className.empty()) return {};
  // The outer dictionary must exist before the class's own can be looked up. Without make, a
  // missing outer one ends the search with a null id and the drawing stays unchanged.
  const OxDbObjectId classes =
      oxdbDictionaryEntry(db->namedObjectsDictionaryId(), PnvClassObjects::kDictionaryKey, make, newDictionary);
  return classes.isNull() ? OxDbObjectId() : oxdbDictionaryEntry(classes, className, make, newDictionary);
}

using Choices = std::map<std::pair<std::wstring, std::uint32_t>, std::vector<std::uint32_t>>;

PnvDatabaseRecords<Choices>& choices() {
  static auto* records = new PnvDatabaseRecords<Choices>;
  return *records;
}

}  // namespace

OxDbObjectId PnvClassObjects::find(OxDbDatabase* db, const std::wstring& className) {
  return lookUp(db, className, false);
}

OxDbObjectId PnvClassObjects::obtain(OxDbDatabase* db, const std::wstring& className) {
  return lookUp(db, className, true);
}

void PnvClassObjects::setChoices(OxDbDatabase* db, const std::wstring& className, std::uint32_t attributeId,
                                 std::vector<std::uint32_t> values) {
  if (db == nullptr) return;
  // Replaces the whole list recorded for this class and attribute; nothing is merged.
  choices().obtain(db)[{className, attributeId}] = std::move(values);
}

std::vector<std::uint32_t> PnvClassObjects::collectChoices(const OxDbDatabase* db, const std::wstring& className,
                                                           std::uint32_t attributeId, bool) {
  const Choices* recorded = choices().find(db);
  if (recorded == nullptr) return {};
  const auto found = recorded->find({className, attributeId});
  return found != recorded->end() ? found->second : std::vector<std::uint32_t>{};
}
