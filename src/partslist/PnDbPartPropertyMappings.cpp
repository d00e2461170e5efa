// PnDbPartPropertyMappings.cpp — registration of PnDbPartPropertyMappings, its families and the structures' slot.
#include "partslist/PnDbPartPropertyMappings.h"

#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbUtil.h"
#include "parts/PnTypedOpen.h"
#include "structure/PnStructureSlots.h"
#include "win/WinText.h"

PN_DEFINE_DB_CLASS(PnDbPartPropertyMappings, PnDbTreeNode, L"PN_PART_PROPERTY_MAPPINGS", PnProxy::kQuietObject, 26, 2532, 1204)

namespace {

// Structures read the families of their catalog through this slot.
bool familiesOfCatalog(OxDbDatabase* db, const EvRmCString& catalogId, PnPartFamilyMappings& families) {
  OxDbObjectId id;
  if (PnDbPartPropertyMappings::getMappingsId(id, db, true) != Oxad::eOk) return false;
  PnDbPartPropertyMappings* mappings = nullptr;
  if (PnTypedOpen<PnDbPartPropertyMappings>::open(mappings, id, OxDb::kForRead) != Oxad::eOk) return false;
  mappings->getFamilyMappings(families, catalogId);
  mappings->close();
  return true;
}

const bool g_slotFilled = [] {
  pnStructureSlots().getPartPropertyMappings = &familiesOfCatalog;
  return true;
}();

}  // namespace

Oxad::ErrorStatus PnDbPartPropertyMappings::getMappingsId(OxDbObjectId& id, OxDbDatabase* db, bool create) {
  id = OxDbObjectId::kNull;
  if (db == nullptr) return Oxad::eNoDatabase;
  id = oxdbDictionaryEntry(db->namedObjectsDictionaryId(), kDictionaryKey, create,
                           []() -> OxDbObject* { return new PnDbPartPropertyMappings; });
  return id.isNull() ? Oxad::eKeyNotFound : Oxad::eOk;
}

void PnDbPartPropertyMappings::getFamilyMappings(PnPartFamilyMappings& families, const EvRmCString& catalogId) const {
  families.clear();
  if (assertReadEnabled() != Oxad::eOk) return;
  const auto found = m_catalogs.find(winNoCaseKey(catalogId));
  if (found != m_catalogs.end()) families = found->second;
}

Oxad::ErrorStatus PnDbPartPropertyMappings::setFamilyMapping(const EvRmCString& catalogId, const EvRmCString& familyId,
                                                             const PnPartFamilyMapping& mapping) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_catalogs[winNoCaseKey(catalogId)].insert_or_assign(familyId, mapping);
  return Oxad::eOk;
}
