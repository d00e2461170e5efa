// PnDbNetworkCatalogDef.cpp — registration of PnDbNetworkCatalogDef, its place in the drawing and its settings.
#include "partslist/PnDbNetworkCatalogDef.h"

#include <array>

#include "ev/EvAttributeWrite.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbDwgFiler.h"
#include "pipe/PnPipeSlots.h"

PN_DEFINE_DB_CLASS(PnDbNetworkCatalogDef, PnDbTreeNode, L"PN_NETWORK_PART_CATALOG_DEF_NODE", PnProxy::kObject, 25, -1, -1)

namespace {

Oxad::ErrorStatus settingsOf(const OxDbObject* object, PnStormSewerSettings& settings) {
  const PnDbNetworkCatalogDef* definition = PnDbNetworkCatalogDef::cast(object);
  return definition ? definition->getFileInterpreterSettings(settings) : Oxad::eWrongObjectType;
}

Oxad::ErrorStatus replaceSettingsOf(OxDbObject* object, const PnStormSewerSettings& settings) {
  PnDbNetworkCatalogDef* definition = PnDbNetworkCatalogDef::cast(object);
  return definition ? definition->setFileInterpreterSettings(settings) : Oxad::eWrongObjectType;
}

// Pipes reach the drawing's catalog definition through these slots.
const bool g_pipeSlotsFilled = [] {
  PnPipeSlots& slots = pnPipeSlots();
  slots.getCatalogDefId = &PnDbNetworkCatalogDef::getCatalogDefId;
  slots.getFileInterpreterSettings = &settingsOf;
  slots.setFileInterpreterSettings = &replaceSettingsOf;
  return true;
}();

}  // namespace

OxDbObjectId PnDbNetworkCatalogDef::getCatalogDefId(OxDbDatabase* db, bool create) {
  if (db == nullptr) return OxDbObjectId::kNull;
  OxDbDictionary* named = nullptr;
  if (oxdbOpenObject(named, db->namedObjectsDictionaryId(), OxDb::kForRead) != Oxad::eOk) return OxDbObjectId::kNull;
  OxDbObjectId id;
  if (named->getAt(kDictionaryKey, id) == Oxad::eOk && id.objectClass() != nullptr &&
      id.objectClass()->isDerivedFrom(desc())) {
    named->close();
    return id;
  }
  id.setNull();
  if (create && named->upgradeOpen() == Oxad::eOk) {
    auto* made = new PnDbNetworkCatalogDef;
    if (named->setAt(kDictionaryKey, made, id) == Oxad::eOk) {
      made->close();
    } else {
      delete made;
      id.setNull();
    }
  }
  named->close();
  return id;
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::getFileInterpreterSettings(PnStormSewerSettings& settings) const {
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  settings = m_settings;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::setFileInterpreterSettings(const PnStormSewerSettings& settings) {
  if (const Oxad::ErrorStatus es = evAssertAttributeWriteEnabled(*this, kEvAllAttributes); es != Oxad::eOk) return es;
  m_settings = settings;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::dwgOutFields(OxDbDwgFiler* filer) const {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::dwgOutFields(filer); es != Oxad::eOk) return es;
  if (filer->objectVersion() < kSettingsRecordVersion) return filer->filerStatus();
  return filer->writeBytes(m_settings.bytes().data(), kSettingsRecordBytes);
}

Oxad::ErrorStatus PnDbNetworkCatalogDef::dwgInFields(OxDbDwgFiler* filer) {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::dwgInFields(filer); es != Oxad::eOk) return es;
  if (filer->objectVersion() < kSettingsRecordVersion) return filer->filerStatus();
  std::array<std::uint8_t, PnStormSewerSettings::kSize> image{};
  if (const Oxad::ErrorStatus es = filer->readBytes(image.data(), kSettingsRecordBytes); es != Oxad::eOk) return es;
  // The interpreter's own tail starts as a new value's.
  const PnStormSewerSettings fresh;
  std::copy(fresh.bytes().begin() + kSettingsRecordBytes, fresh.bytes().end(), image.begin() + kSettingsRecordBytes);
  m_settings.setBytes(image.data(), image.size());
  return filer->filerStatus();
}
