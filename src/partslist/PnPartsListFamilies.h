// PnPartsListFamilies.h — what every filling of a parts list from the catalog starts with.
#pragma once
#include <cstdint>
#include <vector>

#include "catalog/PnDataPartsList.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbObjectId.h"
#include "partslist/PnDbPartList.h"

class PnDataPartLookup;
class PnDbPartFamilyItem;
class PnPartCatalog;

// The parts list open for write for as long as the filling runs, the current catalog with
// the id and description of its domain file (which the list records for the domain, or
// against which it refuses a family of another catalog) and the catalog's families of the
// domain, hidden ones left out.
class PnPartsListFamilies {
public:
  PnPartsListFamilies(const OxDbObjectId& partsListId, std::int32_t domain);
  PnPartsListFamilies(const PnPartsListFamilies&) = delete;
  PnPartsListFamilies& operator=(const PnPartsListFamilies&) = delete;

  bool isOpen() const { return m_list.isOpen(); }
  Oxad::ErrorStatus openStatus() const { return m_list.status(); }
  PnDbPartList& list() const { return *m_list.get(); }
  // Null without a current catalog.
  PnPartCatalog* catalog() const { return m_catalog; }
  const std::vector<const PnDataPartLookup*>& hits() const { return m_visible; }

  // Adds the item to the list with the domain file's identity; its id, null when the list
  // refused it (the item is then gone).
  OxDbObjectId add(PnDbPartFamilyItem* item);
  // A new family item for the hit: names, family id, domain, part type and shape.
  static PnDbPartFamilyItem* makeItem(const PnDataPartLookup& hit);

private:
  EvWriteScope<PnDbPartList> m_list;
  PnPartCatalog* m_catalog = nullptr;
  EvRmCString m_catalogId;
  EvRmCString m_description;
  PnDataPartsList m_hits;
  std::vector<const PnDataPartLookup*> m_visible;
};
