// PnLandCollectionItem.h — an item of one of the land module's collections (a label style set, a band set).
#pragma once
#include <memory>

#include "land/PnLandLegacyItem.h"
#include "ev/EvRmCString.h"

// Holds its values by attribute id like a label item, and the display text the land
// module shows for it.
class PnLandCollectionItem : public PnLandLegacyItem {
  OX_DECLARE_MEMBERS(PnLandCollectionItem)
public:
  PnLandCollectionItem() = default;
  ~PnLandCollectionItem() override = default;

  // The item's own set-up once it is made and named.
  void initialize() { m_initialized = true; }
  bool isInitialized() const { return m_initialized; }
  void setDisplayText(const EvRmCString& text) { m_displayText = text; }
  const EvRmCString& displayText() const { return m_displayText; }

private:
  bool m_initialized = false;
  EvRmCString m_displayText;
};
