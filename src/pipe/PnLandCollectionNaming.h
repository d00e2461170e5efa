// PnLandCollectionNaming.h — the name a new item of a land-module collection gets.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class PnDbLandCollection;
class PnLandCollectionItem;

// The land module names items itself when it says so; otherwise the name comes from
// the drawing's name template (setting 0x04001005 of the pipe-network settings),
// expanded, or the resource text given when the drawing has none. Within the collection
// the name is made unique with a number.
class PnLandCollectionNaming {
public:
  static constexpr std::uint32_t kNameTemplateSetting = 0x04001005;
  static constexpr std::uint32_t kItemNameAttr = 0x1800B015;

  static EvRmCString makeName(const PnDbLandCollection& collection, int fallbackText);
  // Stores the name in the item's name attribute (a text kind).
  static void nameItem(const PnDbLandCollection& collection, PnLandCollectionItem& item, int fallbackText = kDefaultText);

  static constexpr int kDefaultText = 2141;
};
