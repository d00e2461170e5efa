// PnDbLandCollection.h — a land-module collection object: values by attribute id and items under anchor keys.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "land/PnLandCollectionItem.h"
#include "ox/OxDbObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttributeBin.h"

// The land module keeps, per class that answers its application events, one of these in
// the drawing (found by its class-name attribute 0x0400101A); the class fills it with
// default items. Its values and items live while the drawing is open.
class PnDbLandCollection : public OxDbObject, public IPnAttributeBin {
  OX_DECLARE_MEMBERS(PnDbLandCollection)
public:
  static OxRxObject* create() { return new PnDbLandCollection; }
  PnDbLandCollection();
  ~PnDbLandCollection() override;

  int getAttribute(PnAttribute& attribute, void* context) const override;
  int setAttribute(const PnAttribute& attribute, void* context) override;
  std::unique_ptr<PnAttributeTypeInfo> getAttributeTypeInfo(std::uint32_t id) const override;
  void doAttributeAction(int) override {}
  void listAttributeIds(std::vector<std::uint32_t>& ids) const override { m_values.appendIds(ids); }
  void listTemplateFields(const PnvNameTemplateContext&, std::vector<std::uint32_t>&) const override {}

  // The collection's update after its values changed, and its preparation before items
  // are added; both counted.
  void update() { ++m_updates; }
  void prepare() { ++m_preparations; }
  int updateCount() const { return m_updates; }
  int preparationCount() const { return m_preparations; }
  // Whether the land module names new items itself (it does not here), and the name it
  // would make.
  bool namesItems() const { return false; }
  // Adds the item under the anchor key (write access); false, the item not taken, for a
  // null item or a key already used.
  bool addItem(std::unique_ptr<PnLandCollectionItem>& item, std::uint32_t key);
  const std::vector<std::pair<std::uint32_t, std::unique_ptr<PnLandCollectionItem>>>& items() const { return m_items; }

private:
  PnAttributeBin m_values;
  int m_updates = 0;
  int m_preparations = 0;
  std::vector<std::pair<std::uint32_t, std::unique_ptr<PnLandCollectionItem>>> m_items;
};
