// PnLandLegacyItem.cpp — the label item of old drawings: its values and its record.
#include "land/PnLandLegacyItem.h"

#include "ox/OxDbFilerLimits.h"
#include "ox/OxRxClass.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"

// Keeps a label's values in one attribute bin and passes both value access and filing on to it.
// Value types come from the shared registry instead, so a type can be answered for an id the item
// holds no value for.
OX_DEFINE_MEMBERS(PnLandLegacyItem, OxRxObject)

PnLandLegacyItem::PnLandLegacyItem() : m_values(nullptr) {}

PnLandLegacyItem::~PnLandLegacyItem() = default;

int PnLandLegacyItem::getAttribute(PnAttribute& attribute, void*) const { return m_values.getAttribute(attribute) ? 1 : 0; }

int PnLandLegacyItem::setAttribute(const PnAttribute& attribute, void*) {
  return m_values.setAttribute(attribute) == Oxad::eOk ? 1 : 0;
}

std::unique_ptr<PnAttributeTypeInfo> PnLandLegacyItem::getAttributeTypeInfo(std::uint32_t id) const {
  const PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfo(id);
  if (info == nullptr) return nullptr;
  // The registry's own entry is not handed out: the caller owns this copy and may destroy it.
  return std::unique_ptr<PnAttributeTypeInfo>(static_cast<PnAttributeTypeInfo*>(info->clone()));
}

// The version is ignored, so the record is read alike for each version of the owner.
Oxad::ErrorStatus PnLandLegacyItem::dwgInFields(OxDbDwgFiler* filer, std::int16_t) { return m_values.dwgInFields(filer); }

Oxad::ErrorStatus PnLandLegacyItem::dwgOutFields(OxDbDwgFiler* filer, std::int16_t) const {
  return m_values.dwgOutFields(filer);
}

std::size_t PnLandLegacyItem::minRecordBytes() { return oxdbMinItemBytes(OxDbItem::kUInt32); }
