// PnLandCollectionNaming.cpp — names of new land-module collection items.
#include "pipe/PnLandCollectionNaming.h"

#include <string>

#include "frame/PnResourceModule.h"
#include "land/PnDbLandCollection.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"

namespace {

// Chooses a name for a new collection item and writes it to the item's name attribute. A candidate
// is compared with the names already in the collection, exactly and with case, until a free one
// turns up.
bool collectionHasName(const PnDbLandCollection& collection, const std::wstring& name) {
  for (const auto& entry : collection.items()) {
    PnAttribute itemName(PnLandCollectionNaming::kItemNameAttr);
    if (entry.second->getAttribute(itemName, nullptr) != 0 && std::wstring(itemName.text()) == name) return true;
  }
  return false;
}

}  // namespace

EvRmCString PnLandCollectionNaming::makeName(const PnDbLandCollection& collection, int fallbackText) {
  OxDbDatabase* db = collection.database();
  std::wstring name = loadModuleString(fallbackText);
  EvRmCString templateText;
  std::wstring expanded;
  // The resource text stays in force when the setting cannot be read, the expansion fails or the
  // result is empty.
  if (PnvDrawingSettings::getString(db, L"PnPipeNetwork", kNameTemplateSetting, templateText) &&
      PnvNameTemplates::expand(db, templateText.c_str(), 0, nullptr, expanded) && !expanded.empty())
    name = expanded;
  std::wstring unique = name;
  // The number is added to the base name each time, not to the last candidate: with "A" and "A
  // (1)" taken, the result is "A (2)".
  for (int n = 1; collectionHasName(collection, unique); ++n) unique = name + L" (" + std::to_wstring(n) + L")";
  return unique;
}

void PnLandCollectionNaming::nameItem(const PnDbLandCollection& collection, PnLandCollectionItem& item, int fallbackText) {
  PnAttribute name = PnAttribute::forKind(PnAttribute::eSide);
  name.setId(kItemNameAttr);
  name.setText(makeName(collection, fallbackText));
  item.setAttribute(name, nullptr);
}
