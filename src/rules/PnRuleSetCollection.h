// PnRuleSetCollection.h — a drawing's rule sets of one kind, kept by name, with the standard one.
#pragma once
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"

// The collection is a dictionary of the named objects dictionary under the kind's key; the
// standard rule set is its entry "Standard".
class PnRuleSetCollection {
public:
  static constexpr const wchar_t* kStandardName = L"Standard";

  static OxDbObjectId collectionId(OxDbDatabase* db, const wchar_t* key, bool create);
  // The standard rule set, a new T when missing and `create`.
  template <class T>
  static OxDbObjectId standardId(OxDbDatabase* db, const wchar_t* key, bool create) {
    const OxDbObjectId collection = collectionId(db, key, create);
    if (collection.isNull()) return OxDbObjectId::kNull;
    OxDbObjectId id;
    {
      EvReadScope<OxDbDictionary> rules(collection);
      if (!rules.isOpen()) return OxDbObjectId::kNull;
      if (rules->getAt(kStandardName, id) == Oxad::eOk || !create) return id;
    }
    EvWriteScope<OxDbDictionary> rules(collection);
    if (!rules.isOpen()) return OxDbObjectId::kNull;
    auto* set = new T;
    set->setName(kStandardName);
    if (rules->setAt(kStandardName, set, id) != Oxad::eOk) {
      delete set;
      return OxDbObjectId::kNull;
    }
    set->close();
    return id;
  }
};
