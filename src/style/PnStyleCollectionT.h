// PnStyleCollectionT.h — the drawing's collection of one style class and its standard style.
#pragma once
#include <vector>

#include "ev/EvOpenScope.h"
#include "land/PnDbStyle.h"
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// The static lookups every style class of the module offers, for the class `Style`
// whose collection key is `Key`. A collection is made only when `create` is set; so is
// the standard style.
template <class Style, std::int32_t Key>
class PnStyleCollectionT {
public:
  static OxDbObjectId getStyleCollectionId(OxDbDatabase* db, bool create) {
    const OxDbObjectId found = PnDbStyle::findCollection(db, Key);
    if (!found.isNull() || !create) return found;
    auto* collection = new Style;
    collection->setNameId(Key);
    return PnDbStyle::createCollection(db, collection);
  }

  static OxDbObjectId getDefaultStyleId(OxDbDatabase* db, bool create) {
    const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, create));
    if (!collection.isOpen()) return OxDbObjectId::kNull;
    const OxDbObjectId found = collection->getStandardStyleId();
    if (!found.isNull() || !create || collection->upgradeOpen() != Oxad::eOk) return found;
    auto* style = new Style;
    const OxDbObjectId id = collection->addStandardStyle(style);
    if (id.isNull()) delete style;
    return id;
  }

  static OxDbObjectId getStyleId(const EvRmCString& key, OxDbDatabase* db, bool create, bool ignoreCase) {
    const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, create));
    if (!collection.isOpen()) return OxDbObjectId::kNull;
    const OxDbObjectId found = collection->findStyle(key, ignoreCase);
    if (!found.isNull() || !create || key.empty() || collection->upgradeOpen() != Oxad::eOk) return found;
    auto* style = new Style;
    style->setName(key);
    const OxDbObjectId id = collection->addStyle(style);
    if (id.isNull()) delete style;
    return id;
  }

  static bool getStyleIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
    ids.clear();
    const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, true));
    if (!collection.isOpen()) return false;
    ids = collection->getStyleIds();
    return true;
  }

  static bool styleExists(const EvRmCString& key, OxDbDatabase* db) {
    const EvReadScope<PnDbStyle> collection(getStyleCollectionId(db, false));
    return collection.isOpen() && !collection->findStyle(key, false).isNull();
  }
};
