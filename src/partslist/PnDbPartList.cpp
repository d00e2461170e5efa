// PnDbPartList.cpp — the parts list's catalog ids, its filing and its audit.
#include "partslist/PnDbPartList.h"

#include <string>

#include "ev/EvClassReadScope.h"
#include "ox/OxDbAuditInfo.h"
#include "ox/OxDbDwgFiler.h"
#include "parts/PnComClassId.h"
#include "partslist/PnDbPartFamilyItem.h"
#include "partslist/PnDefaultCatalogIds.h"
#include "partslist/PnPartsListNode.h"
#include "partslist/PnPartsListSlots.h"
#include "partslist/PnPartsListTree.h"

// Holds the catalog ids and descriptions of a parts list, one pair for pipes and one for
// structures, and checks the families below it. An empty catalog id stands for the default of the
// working drawing's unit system: getCatalogId fills it in and stores it on request, while filing
// writes the default without changing the list. Reading accepts an older layout that has no
// catalog ids. The audit puts the family order right before it looks families up by that order,
// then makes sure there is a null structure.
PN_DEFINE_DB_CLASS(PnDbPartList, PnDbStyle, L"PN_NETWORK_PART_LIST", PnProxy::kObject, 25, 2041, -1)

namespace {

// The getters treat every domain other than 1 as structures, whereas the setters accept exactly 1
// and 2. For domain 7, getCatalogDescription returns the structure text, but setCatalogDescription
// stores nothing and still returns eOk.
bool isPipeDomain(int domain) { return domain == 1; }

// The default id of the domain in the working drawing's unit system.
EvRmCString defaultCatalogId(int domain) {
  PnPartCatalogId ids;
  getDefaultCatalogIds(ids);
  return isPipeDomain(domain) ? ids.getPipeCatalogId() : ids.getStructureCatalogId();
}

}  // namespace

Oxad::ErrorStatus PnDbPartList::subGetClassID(WinGuid& classId) const {
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

// Asking for an id can modify the list: an empty one is replaced by the default and stored, so
// later calls return at the first test. If the list cannot be opened for write, the result is
// empty and nothing is stored.
EvRmCString PnDbPartList::getCatalogId(int domain) {
  const EvRmCString& stored = isPipeDomain(domain) ? m_pipeCatalogId : m_structureCatalogId;
  if (!stored.empty()) return stored;
  const Oxad::ErrorStatus upgrade = upgradeOpen();
  if (upgrade != Oxad::eOk && upgrade != Oxad::eWasOpenForWrite) return EvRmCString();
  // True when this call itself raised the open mode. A list the caller already had open for write
  // must stay so, which is why the downgrade below depends on it.
  const bool upgraded = upgrade == Oxad::eOk && isDatabaseResident();
  const EvRmCString id = defaultCatalogId(domain);
  // Other domain numbers are mapped to 2 because setCatalogId would ignore them, and the default
  // would then not be kept.
  setCatalogId(isPipeDomain(domain) ? 1 : 2, id);
  if (upgraded) downgradeOpen();
  return id;
}

Oxad::ErrorStatus PnDbPartList::setCatalogId(int domain, const EvRmCString& catalogId) {
  if (domain == 1) return PnPartsListNode::assign(*this, m_pipeCatalogId, catalogId);
  if (domain == 2) return PnPartsListNode::assign(*this, m_structureCatalogId, catalogId);
  return Oxad::eOk;
}

EvRmCString PnDbPartList::getCatalogDescription(int domain) const {
  return isPipeDomain(domain) ? m_pipeCatalogDescription : m_structureCatalogDescription;
}

Oxad::ErrorStatus PnDbPartList::setCatalogDescription(int domain, const EvRmCString& description) {
  if (domain == 1) return PnPartsListNode::assign(*this, m_pipeCatalogDescription, description);
  if (domain == 2) return PnPartsListNode::assign(*this, m_structureCatalogDescription, description);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbPartList::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbStyle::vexOutFields(filer, version); es != Oxad::eOk) return es;
  // An empty id is written as the unit default; the list itself stays as it is.
  filer->writeString(m_pipeCatalogId.empty() ? defaultCatalogId(1) : m_pipeCatalogId);
  filer->writeString(m_structureCatalogId.empty() ? defaultCatalogId(2) : m_structureCatalogId);
  // Descriptions have no default and are written even when empty, since the reader expects four
  // strings: both ids, then both descriptions, pipes first.
  filer->writeString(m_pipeCatalogDescription);
  filer->writeString(m_structureCatalogDescription);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartList::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbStyle::vexInFields(filer, version); es != Oxad::eOk) return es;
  // The older layout has one string here, read just to move past it. The catalog ids keep their
  // current values, and getCatalogId supplies the default for an empty one when it is asked for.
  if (version <= kLastVersionWithoutCatalogIds) {
    std::wstring discarded;
    filer->readString(&discarded);
    return filer->filerStatus();
  }
  std::wstring fields[4];
  for (std::wstring& field : fields) filer->readString(&field);
  // Nothing is assigned until all four strings have been read, so a failing filer cannot leave a
  // mix of old and new values.
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  m_pipeCatalogId = std::move(fields[0]);
  m_structureCatalogId = std::move(fields[1]);
  m_pipeCatalogDescription = std::move(fields[2]);
  m_structureCatalogDescription = std::move(fields[3]);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbPartList::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbStyle::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPartList::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbStyle::zexInFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbPartList::audit(OxDbAuditInfo* info) {
  const Oxad::ErrorStatus result = PnDbStyle::audit(info);
  if (info == nullptr || info->auditPass() != OxDb::kAuditPass1) return result;
  // This comes before the index below is built, so that the index reflects any order corrected
  // here. A wrong order counts as one error, however many families are affected.
  if (!checkFamilyOrder(info->fixErrors())) {
    info->errorsFound(1);
    if (info->fixErrors()) info->errorsFixed(1);
  }
  const auto index = PnPartsListTree::byOrder<PnDbPartFamilyItem>(*this);
  PnPartsListNode::auditChildren(
      info, getChildCount(),
      [&index](int orderIndex) {
        const auto it = index.find(orderIndex);
        return it == index.end() ? OxDbObjectId::kNull : it->second;
      },
      PnDbPartFamilyItem::desc());
  if (!hasNullStructure()) {
    info->printError(PnDbPartFamilyItem::desc()->name(), L"", Oxad::errorStatusText(Oxad::eInvalidInput),
                     L"the null structure is added when errors are fixed");
    info->errorsFound(1);
    const auto ensure = pnPartsListSlots().ensureNullStructure;
    // The error counts as fixed only if the slot is set and returns a non-null id. Without fixing,
    // the audit reports one error found and none fixed, and the list is left without the null
    // structure.
    if (info->fixErrors() && ensure != nullptr && !ensure(*this, OxDbObjectId::kNull).isNull()) info->errorsFixed(1);
  }
  return result;
}
