// PnvClassObjects.cpp — per-class dictionaries under one named-objects entry.
#include "pnv/PnvClassObjects.h"

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"

namespace {

// The entry `key` of the dictionary `dictionaryId`, made as a new dictionary when missing
// and `make` is set.
OxDbObjectId entryOf(const OxDbObjectId& dictionaryId, const std::wstring& key, bool make) {
  OxDbDictionary* dictionary = nullptr;
  OxDbObjectId id;
  if (oxdbOpenObject(dictionary, dictionaryId, OxDb::kForRead) != Oxad::eOk) return id;
  if (dictionary->getAt(key, id) != Oxad::eOk && make && dictionary->upgradeOpen() == Oxad::eOk) {
    auto* made = new OxDbDictionary;
    if (dictionary->setAt(key, made, id) == Oxad::eOk)
      made->close();
    else
      delete made;
  }
  dictionary->close();
  return id;
}

OxDbObjectId lookUp(OxDbDatabase* db, const std::wstring& className, bool make) {
  if (db == nullptr || className.empty()) return {};
  const OxDbObjectId classes = entryOf(db->namedObjectsDictionaryId(), PnvClassObjects::kDictionaryKey, make);
  return classes.isNull() ? OxDbObjectId() : entryOf(classes, className, make);
}

}  // namespace

OxDbObjectId PnvClassObjects::find(OxDbDatabase* db, const std::wstring& className) {
  return lookUp(db, className, false);
}

OxDbObjectId PnvClassObjects::obtain(OxDbDatabase* db, const std::wstring& className) {
  return lookUp(db, className, true);
}
