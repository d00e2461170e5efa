// PnDbLandCollection.cpp — land-module collections and their items.
#include "land/PnDbLandCollection.h"

#include "land/PnLandModuleLoad.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"

// Answers attribute reads and writes from one value bin and keeps items in a separate list under
// unique keys. Setting a value or adding an item needs write access; the attribute calls report
// success as 1 and a refusal as 0.
OX_DEFINE_MEMBERS_EX(PnDbLandCollection, OxDbObject, 0, 0, OxProxyFlags::kEraseAllowed, &PnDbLandCollection::create,
                     L"PN_LAND_COLLECTION", kPnLandAppName)
OX_DEFINE_MEMBERS(PnLandCollectionItem, PnLandLegacyItem)

PnDbLandCollection::PnDbLandCollection() : m_values(nullptr) {}

PnDbLandCollection::~PnDbLandCollection() = default;

int PnDbLandCollection::getAttribute(PnAttribute& attribute, void*) const {
  return m_values.getAttribute(attribute) ? 1 : 0;
}

int PnDbLandCollection::setAttribute(const PnAttribute& attribute, void*) {
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  return m_values.setAttribute(attribute) == Oxad::eOk ? 1 : 0;
}

std::unique_ptr<PnAttributeTypeInfo> PnDbLandCollection::getAttributeTypeInfo(std::uint32_t id) const {
  const PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfo(id);
  if (info == nullptr) return nullptr;
  // The caller gets a clone that it owns, so the registry's own entry stays with the registry.
  return std::unique_ptr<PnAttributeTypeInfo>(static_cast<PnAttributeTypeInfo*>(info->clone()));
}

bool PnDbLandCollection::addItem(std::unique_ptr<PnLandCollectionItem>& item, std::uint32_t key) {
  if (!item || assertWriteEnabled() != Oxad::eOk) return false;
  // Refusing before the move leaves the item in the caller's pointer; accepted items keep the
  // order they were added in.
  for (const auto& entry : m_items)
    if (entry.first == key) return false;
  m_items.emplace_back(key, std::move(item));
  return true;
}
