// PnImpNetworkPart.cpp — construction, filing, slots and rule parameters of the network part.
#include "parts/PnImpNetworkPart.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

#include "catalog/PnNetworkCatDef.h"
#include "ev/EvClassReadScope.h"
#include "ev/EvObjectRegistry.h"
#include "ev/EvOpenScope.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvReferencePass.h"
#include "frame/PnNetworkPartClasses.h"
#include "frame/PnResourceModule.h"
#include "land/PnDbRenderMaterialMapping.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "ox/OxDbEntity.h"
#include "ox/OxDbObject.h"
#include "ox/OxGeTol.h"
#include "parts/LayerUnlockGuard.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartAttributeIds.h"
#include "parts/PnNetworkPartDataField.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnNetworkPartList.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartConnectionGravity.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnPartDataLookups.h"
#include "parts/PnPartModelSlots.h"
#include "parts/PnPartNameIndex.h"
#include "parts/PnPartStatus.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnAttributeValueObject.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSwitches.h"

// Holds the state of a network part and moves it between memory and filers, joins the part to
// others through connector objects, and runs design rules on it. vexOutFields and vexInFields are
// a pair whose field order and version tests must match. Joining goes from connectTo to
// linkSlotConnector, which sets both connectors or undoes its own half. Part data is looked for
// first in a cached copy of the definition's fields, then in the part's own record. Work that
// belongs to the part model is reached through the function pointers of pnPartModelSlots, which
// are tested for null before use.
PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetworkPart, PnImpNetworkPartBase)

namespace {

using Connector = PnDbNetworkPartConnector;
using Gravity = PnPartConnectionGravity;

// Resource strings of the named flag bits.
constexpr std::array<std::pair<std::uint32_t, int>, 5> kFlagNameIds{{{1, 2218}, {2, 2215}, {4, 2219}, {16, 2216}, {32, 2217}}};

// The display names of the flag bits, filled once per process.
std::map<std::uint32_t, EvRmCString>& flagNames() {
  // Built on the first call, so a part constructed during static initialisation still finds a
  // usable map.
  static std::map<std::uint32_t, EvRmCString> names;
  return names;
}

// Selects the pointer kind of an id list in the filer. The same kind must be passed when the list
// is written and when it is read back.
enum class IdKind { kHard, kSoft };

// Writes the count first and then the ids, so three ids give the number 3 followed by three
// pointers, and an empty list gives a single 0. vexOutFields ignores the result here and relies on
// the filer status it returns at its end.
Oxad::ErrorStatus writeIdList(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids, IdKind kind) {
  filer->writeUInt32(static_cast<std::uint32_t>(ids.size()));
  for (const OxDbObjectId& id : ids)
    if (kind == IdKind::kHard) filer->writeHardPointerId(id);
    else filer->writeSoftPointerId(id);
  return filer->filerStatus();
}

// Reads a count and that many ids into `ids`. The count is checked against the data
// left before anything is reserved.
Oxad::ErrorStatus readIdList(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids, IdKind kind) {
  // Emptied before anything can fail, so a caller may pass the same vector again, even one it has
  // moved from, as readViewMembership does.
  ids.clear();
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  const OxDbItem::Type item = kind == IdKind::kHard ? OxDbItem::kHardPointerId : OxDbItem::kSoftPointerId;
  // The smallest size an id can take in the filer bounds the count. Without this test a damaged
  // count in the billions would go straight into reserve and ask for that much memory before the
  // first id is read.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(item))) return filer->filerStatus();
  ids.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbObjectId id;
    Oxad::ErrorStatus es = Oxad::eOk;
    if (kind == IdKind::kHard) {
      // The filer fills a typed pointer id, which is then assigned to the plain id the lists hold.
      // Both branches end in the same `id`, so the error test and the append below serve either
      // kind.
      OxDbHardPointerId hard;
      es = filer->readHardPointerId(&hard);
      id = hard;
    } else {
      OxDbSoftPointerId soft;
      es = filer->readSoftPointerId(&soft);
      id = soft;
    }
    // The ids read so far stay in `ids` on failure. The callers read into a local vector and
    // return before moving it into a member, so a partial list does not reach the part.
    if (es != Oxad::eOk) return es;
    ids.push_back(id);
  }
  return filer->filerStatus();
}

// Adds the id unless the list holds it: eInvalidInput when it does.
Oxad::ErrorStatus addUnique(std::vector<OxDbObjectId>& ids, const OxDbObjectId& id) {
  // A linear search keeps the ids in the order they were added, which is also the order in which
  // they are written.
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return Oxad::eInvalidInput;
  ids.push_back(id);
  return Oxad::eOk;
}

}  // namespace

// Leaves the part with an empty record that knows its owner, so methods that use m_partRecord work
// before anything is read. vexInFields later replaces that record with the one it reads.
PnImpNetworkPart::PnImpNetworkPart() {
  m_partRecord = std::make_unique<PnNetworkPartRecord>();
  m_partRecord->setOwnerImp(this);
  // A failed generation leaves the all-zero GUID; nothing is reported. A part made for a
  // drawing file's record takes the GUID its record holds (or draws one for a record of a
  // version without it, below).
  if (!OxDbDwgFile::makingRecordObject()) drawGuid();
  // Called for each part built, but the names are loaded just for the first; later calls find the
  // map filled and return.
  initFlagNames();
}

// Deleting the record through its unique_ptr needs the complete PnNetworkPartRecord, whose header
// this file includes.
PnImpNetworkPart::~PnImpNetworkPart() = default;

// Assigns m_guid after a successful creation and otherwise leaves the value it had. It is called
// by the constructor and, for records of a version that holds no GUID, by vexInFields.
void PnImpNetworkPart::drawGuid() {
  if (WinGuid made; winCreateGuid(made)) m_guid = made;
}

// --- Framework operations. ----------------------------------------------------------

Oxad::ErrorStatus PnImpNetworkPart::copyFrom(const PnImpObj* source) {
  // The base's own answer is not the result: only the class of the source is.
  PnImpNetworkPartBase::copyFrom(source);
  // The cast is the whole test: a null answer, for a source that is not a network part, becomes
  // eInvalidInput. By then the base has already copied what it could.
  return cast(source) ? Oxad::eOk : Oxad::eInvalidInput;
}

// A null id is refused and the style set before stays. Whether the id can be opened is not checked
// here.
Oxad::ErrorStatus PnImpNetworkPart::setStyleId(const OxDbObjectId& styleId) {
  if (styleId.isNull()) return Oxad::eNullObjectId;
  m_styleId = styleId;
  return Oxad::eOk;
}

// Writes the fields in the order vexInFields reads them. Nothing in the data names a field, so one
// that is added, moved or given another version test here must be changed in the reader in the
// same way, or what follows it is read from the wrong place.
Oxad::ErrorStatus PnImpNetworkPart::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpNetworkPartBase::vexOutFields(filer, version); es != Oxad::eOk) return es;
  filer->writeHardPointerId(m_partDefId);
  filer->writeHardPointerId(m_styleId);
  if (const Oxad::ErrorStatus es = m_partRecord->vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (const Oxad::ErrorStatus es = Gravity::writeConnectorIds(filer, m_connections); es != Oxad::eOk) return es;
  filer->writeUInt32(m_flags);
  filer->writeHardPointerId(m_networkId);
  filer->writeString(m_name);
  writeIdList(filer, m_profileViewIds, IdKind::kSoft);
  filer->writeSoftPointerId(m_profileViewPartId);
  // A field newer than the requested version is left out altogether, with no placeholder. The
  // reader makes the same comparison and so does not look for it.
  if (version >= kSectionViewsVersion) {
    writeIdList(filer, m_sectionViewIds, IdKind::kSoft);
    filer->writeSoftPointerId(m_sectionProjectionPartId);
  }
  if (version >= kAuxiliaryIdVersion) filer->writeHardPointerId(m_auxiliaryId);
  if (version >= kGuidVersion) {
    // The GUID travels as exactly 16 raw bytes with no length before them; the reader asks for the
    // same fixed number.
    const std::array<std::uint8_t, 16> bytes = m_guid.toBytes();
    filer->writeBytes(bytes.data(), bytes.size());
  }
  // The three parameter maps are nested in this test, so a version below kRulesVersion writes none
  // of them, whatever their own version constants say.
  if (version >= kRulesVersion) {
    writeIdList(filer, m_ownRuleIds, IdKind::kHard);
    // The maps lie in this order in the file, whatever the versions that added them.
    if (const Oxad::ErrorStatus es = m_ruleParams.dwgOutFields(filer, version); es != Oxad::eOk) return es;
    if (version >= kRuleStringsVersion)
      if (const Oxad::ErrorStatus es = m_ruleStrings.dwgOutFields(filer, version); es != Oxad::eOk) return es;
    if (version >= kRuleCheckParamsVersion)
      if (const Oxad::ErrorStatus es = m_ruleCheckParams.dwgOutFields(filer, version); es != Oxad::eOk) return es;
  }
  if (version >= kUsesOwnRulesVersion) filer->writeBool(m_usesOwnRules);
  if (version >= kReferenceNamesVersion) {
    filer->writeString(m_referenceAlignmentName);
    filer->writeString(m_referenceSurfaceName);
  }
  // Just a copy filer carries the part's own id, at the very end. The reading side keeps it as
  // m_sourceId, so a copy knows which object it came from. A part without an owner object writes
  // the null id, which keeps the data the same length for the reader.
  if (filer->filerType() == OxDb::kCopyFiler) {
    const OxDbObject* self = ownerObject();
    filer->writeSoftPointerId(self ? self->objectId() : OxDbObjectId::kNull);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpNetworkPart::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  // Reading stops at the first error: what was read before stays, nothing after it is
  // touched. An error is reported with this class named.
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnImpNetworkPartBase::vexInFields(filer, version); es != Oxad::eOk) return es;
  filer->readHardPointerId(&m_partDefId);
  if (const Oxad::ErrorStatus es = filer->readHardPointerId(&m_styleId); es != Oxad::eOk) return es;
  // The record is read into a new object and swapped in after success. A read that fails midway
  // therefore leaves the previous record whole. The owner is set before reading, as in the
  // constructor.
  auto record = std::make_unique<PnNetworkPartRecord>();
  record->setOwnerImp(this);
  if (const Oxad::ErrorStatus es = record->vexInFields(filer, version); es != Oxad::eOk) return es;
  m_partRecord = std::move(record);
  if (const Oxad::ErrorStatus es = Gravity::readConnectorIds(filer, m_connections); es != Oxad::eOk) return es;
  filer->readUInt32(&m_flags);
  filer->readHardPointerId(&m_networkId);
  // Read into a local first, so a failed read leaves m_name as it was.
  std::wstring name;
  if (const Oxad::ErrorStatus es = filer->readString(&name); es != Oxad::eOk) return es;
  m_name = std::move(name);
  // Tells the name index about the name just read; isNameUniqueInNetwork later asks that index for
  // parts of a given name. Without an owner object there is no part to file, so the step is
  // skipped.
  if (const OxDbObject* owner = ownerObject()) PnPartNameIndex::noteName(*owner, m_name);
  if (const Oxad::ErrorStatus es = readViewMembership(filer, version); es != Oxad::eOk) return es;
  if (version >= kAuxiliaryIdVersion)
    if (const Oxad::ErrorStatus es = filer->readHardPointerId(&m_auxiliaryId); es != Oxad::eOk) return es;
  // Three cases: data that holds a GUID replaces the current one; older data read for a drawing
  // file's record draws one now, because the constructor skipped it; any other older data leaves
  // the GUID drawn at construction.
  if (version >= kGuidVersion) {
    std::array<std::uint8_t, 16> bytes{};
    if (const Oxad::ErrorStatus es = filer->readBytes(bytes.data(), bytes.size()); es != Oxad::eOk) return es;
    m_guid = WinGuid::fromBytes(bytes);
  } else if (OxDbDwgFile::makingRecordObject()) {
    drawGuid();
  }
  if (version >= kRulesVersion)
    if (const Oxad::ErrorStatus es = readRules(filer, version); es != Oxad::eOk) return es;
  // Must come after readRules, since it rewrites the keys of the maps filled there. Run earlier,
  // it would work on the maps' former content and the legacy keys would then be read in unchanged.
  convertLegacyRuleData(filer, version);
  convertLegacyMaterialReference(version);
  if (version >= kUsesOwnRulesVersion) filer->readBool(&m_usesOwnRules);
  if (version >= kReferenceNamesVersion) {
    // Both names are read before either member changes, so the alignment and surface names are
    // replaced together or not at all.
    std::wstring alignment;
    std::wstring surface;
    filer->readString(&alignment);
    if (const Oxad::ErrorStatus es = filer->readString(&surface); es != Oxad::eOk) return es;
    m_referenceAlignmentName = std::move(alignment);
    m_referenceSurfaceName = std::move(surface);
  }
  // Cleared first, so a part read again from a file or undo filer does not keep the source id of
  // an earlier copy. The id is read back under the same filer test that vexOutFields writes it
  // under.
  m_sourceId.setNull();
  if (filer->filerType() == OxDb::kCopyFiler) filer->readSoftPointerId(&m_sourceId);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpNetworkPart::readViewMembership(OxDbDwgFiler* filer, std::int16_t version) {
  // While the part moves between networks it keeps the views and view parts it has in
  // memory: their data is read and dropped.
  std::vector<OxDbObjectId> ids;
  if (const Oxad::ErrorStatus es = readIdList(filer, ids, IdKind::kSoft); es != Oxad::eOk) return es;
  // The list has to be read even when it is dropped, since the filer must move past it to reach
  // the next field.
  if (!m_transferFlag) m_profileViewIds = std::move(ids);
  // Keeps the view part id held before the read overwrites it. It is put back below during a
  // transfer, and resetProfileViewIds can put it back later.
  m_savedProfileViewPartId = m_profileViewPartId;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&m_profileViewPartId); es != Oxad::eOk) return es;
  if (m_transferFlag) m_profileViewPartId = m_savedProfileViewPartId;
  // Older data ends its view fields here. The section view members are then left as they are
  // rather than cleared.
  if (version < kSectionViewsVersion) return Oxad::eOk;
  if (const Oxad::ErrorStatus es = readIdList(filer, ids, IdKind::kSoft); es != Oxad::eOk) return es;
  if (!m_transferFlag) m_sectionViewIds = std::move(ids);
  // Read into a local, so that in a transfer the member is not touched; the profile view part
  // above is instead overwritten and restored.
  OxDbSoftPointerId projection;
  if (const Oxad::ErrorStatus es = filer->readSoftPointerId(&projection); es != Oxad::eOk) return es;
  if (!m_transferFlag) m_sectionProjectionPartId = projection;
  return Oxad::eOk;
}

// Reads the block that vexOutFields writes from kRulesVersion on: the own rule ids, then the
// parameters, strings and check parameters in that fixed order. The caller has already tested
// kRulesVersion.
Oxad::ErrorStatus PnImpNetworkPart::readRules(OxDbDwgFiler* filer, std::int16_t version) {
  std::vector<OxDbObjectId> ids;
  if (const Oxad::ErrorStatus es = readIdList(filer, ids, IdKind::kHard); es != Oxad::eOk) return es;
  // Null ids are dropped on reading, so a list written with 5 ids of which 2 come back null leaves
  // 3, still in their order.
  std::erase_if(ids, [](const OxDbObjectId& id) { return id.isNull(); });
  m_ownRuleIds = std::move(ids);
  if (const Oxad::ErrorStatus es = m_ruleParams.dwgInFields(filer, version); es != Oxad::eOk) return es;
  if (version >= kRuleStringsVersion)
    if (const Oxad::ErrorStatus es = m_ruleStrings.dwgInFields(filer, version); es != Oxad::eOk) return es;
  if (version >= kRuleCheckParamsVersion)
    if (const Oxad::ErrorStatus es = m_ruleCheckParams.dwgInFields(filer, version); es != Oxad::eOk) return es;
  return Oxad::eOk;
}

void PnImpNetworkPart::convertLegacyRuleData(const OxDbDwgFiler* filer, std::int16_t version) {
  // Only drawing files hold legacy keys; undo, copy and clone data is always current.
  if (version >= kCurrentRuleKeysVersion || filer->filerType() != OxDb::kFileFiler) return;
  // The conversions are functions of the part model reached through pointers. When one is not set,
  // its maps keep the legacy keys and the read still succeeds.
  const PnPartModelSlots& slots = pnPartModelSlots();
  if (slots.convertLegacyRuleSet != nullptr) {
    slots.convertLegacyRuleSet(m_ruleParams, false);
    slots.convertLegacyRuleSet(m_ruleCheckParams, true);
  }
  if (slots.convertLegacyParameters != nullptr) slots.convertLegacyParameters(m_ruleStrings, true);
}

void PnImpNetworkPart::convertLegacyMaterialReference(std::int16_t version) {
  // Older parts named a render-material mapping; the part now names the mapping's
  // material. Nothing here fails the read.
  if (version < kFirstMaterialMappingVersion || version > kLastMaterialMappingVersion) return;
  // Each step that cannot go on returns quietly: no attribute bin, no mapping attribute, an id
  // that is not valid, a mapping that does not open, or one that names no material.
  PnAttributeBin* bin = PnAttributeBin::of(this);
  PnAttribute mapping(PnRenderMaterialAttribute::kMappingOfEntity);
  if (bin == nullptr || !bin->getAttribute(mapping) || !mapping.objectIdValue().isValid()) return;
  const PnOpenedObject<PnDbRenderMaterialMapping> mappingObject(mapping.objectIdValue(), OxDb::kForRead);
  if (!mappingObject) return;
  const OxDbObjectId materialId = mappingObject->getMaterialId();
  if (materialId.isNull()) return;
  // The material is stored as a second attribute beside the mapping, which is not removed here.
  PnAttribute material(PnRenderMaterialAttribute::kMaterialOfEntity);
  material.setObjectIdValue(materialId);
  bin->setAttribute(material);
}

// Writing to an exchange file is refused before the base writes anything. With other filer types
// the base writes its fields and its result passes through zexOutMarker with this class's name.
Oxad::ErrorStatus PnImpNetworkPart::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  if (filer->filerType() == OxDb::kFileFiler) return Oxad::eNotImplemented;
  return zexOutMarker(PnImpNetworkPartBase::zexOutFields(filer, version), filer, kClassName);
}

Oxad::ErrorStatus PnImpNetworkPart::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  // Refused before the base reads a field. The error is also set on the filer, with a text, so the
  // filer itself carries the failure as well as the return value.
  if (filer->filerType() == OxDb::kFileFiler) {
    filer->setError(Oxad::eBadDxfSequence, L"network parts are not read from exchange files");
    return Oxad::eBadDxfSequence;
  }
  return zexInMarker(PnImpNetworkPartBase::zexInFields(filer, version), filer, kClassName);
}

// --- Identity and caches. -------------------------------------------------------------

int PnImpNetworkPart::getPartDomain() const {
  // In the cache 0 means not yet known. A part without a valid definition id answers what the
  // cache holds and does not look further, and a domain that resolves to 0 is looked up again on
  // the next call.
  if (m_domainCache != 0 || !m_partDefId.isValid()) return m_domainCache;
  EvRmCString text;
  if (getPartDataText(PnContextId::eCatalogDomain, 0, text)) m_domainCache = PnNetworkPartEnumMapMgr::getDomainId(text);
  return m_domainCache;
}

int PnImpNetworkPart::getPartType() const {
  // Works as getPartDomain does: 0 stands for unknown, and a text that cannot be had leaves the
  // cache at 0 so that a later call tries again.
  if (m_partTypeCache != 0 || !m_partDefId.isValid()) return m_partTypeCache;
  EvRmCString text;
  if (getPartDataText(PnContextId::eCatalogPartType, 0, text))
    m_partTypeCache = PnNetworkPartEnumMapMgr::getPartTypeId(text);
  return m_partTypeCache;
}

// Fills the caller's cache member on first use and returns a copy. An empty text counts as not
// cached, so a part whose data lacks the context repeats the lookup on each call.
EvRmCString PnImpNetworkPart::cachedText(EvRmCString& cache, int contextId) const {
  if (cache.isEmpty()) getPartDataText(contextId, 0, cache);
  return cache;
}

EvRmCString PnImpNetworkPart::getCatalogId() const { return cachedText(m_catalogId, PnContextId::eCatalogId); }

EvRmCString PnImpNetworkPart::getCatalogPartId() const {
  return cachedText(m_catalogPartId, PnContextId::eCatalogPartId);
}

EvRmCString PnImpNetworkPart::getCatalogPartName() const {
  return cachedText(m_catalogPartName, PnContextId::eCatalogPartName);
}

EvRmCString PnImpNetworkPart::getCatalogPartDesc() const {
  return cachedText(m_catalogPartDesc, PnContextId::eCatalogPartDesc);
}

// --- Flags. -----------------------------------------------------------------------------

void PnImpNetworkPart::initFlagNames() {
  // A filled map is taken as complete, so the resource strings are loaded once and not refreshed
  // afterwards.
  std::map<std::uint32_t, EvRmCString>& names = flagNames();
  if (!names.empty()) return;
  for (const auto& [bit, stringId] : kFlagNameIds) names.emplace(bit, loadModuleString(stringId));
}

// Rebuilds m_flagList and returns a reference to it, so the next call on the same part changes a
// list the caller still holds. With m_flags 5 and bits 1 and 4 both among the listed ones, the
// result has two entries, named by strings 2218 and 2219.
const std::vector<std::pair<std::uint32_t, EvRmCString>>& PnImpNetworkPart::getFlagList() {
  m_flagList.clear();
  const std::map<std::uint32_t, EvRmCString>& names = flagNames();
  for (const std::uint32_t bit : kListedFlagBits) {
    if ((m_flags & bit) == 0) continue;
    const auto it = names.find(bit);
    // A listed bit that has no name is still reported, with an empty text, so the caller does not
    // lose a flag that is set.
    m_flagList.emplace_back(bit, it == names.end() ? EvRmCString() : it->second);
  }
  return m_flagList;
}

// --- Connection slots. ------------------------------------------------------------------

int PnImpNetworkPart::getConnectedCount() const { return Gravity::countJoined(m_connections); }

// Slots are numbered from 1 and the list from 0, so slot 1 is m_connections[0]. The range test
// makes 0, which other methods use for "no slot" or "choose one", and numbers past the end answer
// false instead of indexing outside the list.
bool PnImpNetworkPart::hasConnectionAt(int slot) const {
  if (slot < 1 || slot > getConnectionCount()) return false;
  const PnPartConnection* record = m_connections[static_cast<std::size_t>(slot) - 1].get();
  return record != nullptr && !record->isFree();
}

// Replaces what `ids` held rather than adding to it, and has no failing case.
Oxad::ErrorStatus PnImpNetworkPart::getConnectorIds(std::vector<OxDbObjectId>& ids) const {
  ids = Gravity::connectorIds(m_connections);
  return Oxad::eOk;
}

// The part must have an object id, because the connector is created in the part's database and
// refers to it by that id. The connector is made first and the slot appended after, so a failed
// creation leaves the list unchanged. The new slot is the last one: a part with 2 slots gains slot
// 3.
Oxad::ErrorStatus PnImpNetworkPart::addConnectionSlot() {
  const OxDbObject* part = ownerObject();
  if (part == nullptr || part->objectId().isNull()) return Oxad::eNullObjectId;
  OxDbObjectId connectorId;
  if (const Oxad::ErrorStatus es = Connector::createForPart(part->database(), part->objectId(), connectorId);
      es != Oxad::eOk)
    return es;
  return Gravity::appendToList(m_connections, std::make_unique<Gravity>(connectorId));
}

// Answers the lowest slot whose connector opens and is not connected, and adds a slot when there
// is none. The result is 0 when that addition fails, so callers must be ready for it.
int PnImpNetworkPart::getFreeSlot() {
  if (m_connections.empty()) return addConnectionSlot() == Oxad::eOk ? 1 : 0;
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    // A slot whose connector does not open is not offered.
    const PnOpenedObject<Connector> connector(getConnectorId(slot), OxDb::kForRead);
    if (connector && !connector->isConnected()) return slot;
  }
  // The new slot was appended at the end, so its number equals the new count.
  return addConnectionSlot() == Oxad::eOk ? getConnectionCount() : 0;
}

// Answers the lowest matching slot, or 0 when there is none. The comparison is by part id, so two
// parts joined at slots 2 and 4 are reported as 2.
int PnImpNetworkPart::findSlotConnectedTo(const OxDbObjectId& partId) const {
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    const PnOpenedObject<Connector> connector(getConnectorId(slot), OxDb::kForRead);
    if (connector && connector->isConnected() && connector->getConnectedPartId() == partId) return slot;
  }
  return 0;
}

Oxad::ErrorStatus PnImpNetworkPart::disconnectSlot(int slot) {
  const OxDbObjectId connectorId = getConnectorId(slot);
  if (connectorId.isNull()) return PnPartStatus::eNoConnector;
  // Both connectors are opened for write before either is changed. If the mate cannot be opened,
  // the join stays whole on both sides.
  const PnOpenedObject<Connector> connector(connectorId, OxDb::kForWrite);
  if (!connector) return connector.status();
  if (!connector->isConnected()) return PnPartStatus::eAlreadyJoined;
  const PnOpenedObject<Connector> mate(connector->getConnectedConnectorId(), OxDb::kForWrite);
  if (!mate) return mate.status();
  // The mate is released first. If that fails, this connector has not been touched and still names
  // its mate.
  if (const Oxad::ErrorStatus es = mate->connectTo(OxDbObjectId::kNull); es != Oxad::eOk) return es;
  return connector->connectTo(OxDbObjectId::kNull);
}

// Joins a slot here to a slot of another part, where 0 on either side means a free slot is chosen.
// The other part is prepared first, growing to the slot asked for, and its connector id then goes
// to linkSlotConnector, which writes both ends.
Oxad::ErrorStatus PnImpNetworkPart::connectTo(int slot, const PnPartSlot& other) {
  if (slot == 0) slot = getFreeSlot();
  // A slot that cannot be made here is refused by linkSlotConnector below.
  else if (slot > getConnectionCount()) ensureSlotCount(slot);
  // Opened for write because finding or ensuring a slot may add connectors to the other part, not
  // just read it.
  const PnOpenedObject<PnDbNetworkPart> otherPart(other.partId, OxDb::kForWrite);
  if (!otherPart) return otherPart.status();
  int otherSlot = other.slot;
  if (otherSlot == 0) otherSlot = otherPart->getFreeSlot();
  else if (otherSlot > otherPart->getConnectionCount())
    if (const Oxad::ErrorStatus es = otherPart->ensureSlotCount(otherSlot); es != Oxad::eOk) return es;
  if (otherPart->hasConnectionAt(otherSlot)) return PnPartStatus::eAlreadyJoined;
  // Linking to the null id would only clear this slot: a slot without connector on the
  // other side cannot be joined.
  const OxDbObjectId otherConnector = otherPart->getConnectorId(otherSlot);
  if (otherConnector.isNull()) return PnPartStatus::eNoConnector;
  // The false is allowRelink: a slot here that is already connected is refused rather than taken
  // over.
  return linkSlotConnector(slot, {otherConnector, false});
}

// The null id stands for each way of having no neighbour: a connector that does not open as well
// as one that is not connected.
OxDbObjectId PnImpNetworkPart::getConnectedPartAt(int slot) const {
  const PnOpenedObject<Connector> connector(getConnectorId(slot), OxDb::kForRead);
  if (!connector || !connector->isConnected()) return OxDbObjectId::kNull;
  return connector->getConnectedPartId();
}

// Hints to the processor that these members will be read soon. They change no value and can be
// dropped without altering a result; the gain is in walks from part to part, which can ask for the
// next part's lines while still working on the current one.
void PnImpNetworkPart::prefetchJointLines() const {
  __builtin_prefetch(&m_connections);
  __builtin_prefetch(&m_domainCache);
  __builtin_prefetch(&m_partDefId);
}

Oxad::ErrorStatus PnImpNetworkPart::getConnectedPartIds(std::vector<OxDbObjectId>& partIds) const {
  // The vector must come in empty, so a caller that reuses one has to clear it first.
  if (!partIds.empty()) return PnPartStatus::eResultNotEmpty;
  Oxad::ErrorStatus status = Oxad::eOk;
  const OxDbObject* part = ownerObject();
  for (int slot = 1; slot <= getConnectionCount(); ++slot) {
    // A joint read before, whose objects have not changed since, is taken as it was: a
    // walk over a long run then reaches each connector's stub and revision only.
    const PnPartConnection* record = m_connections[static_cast<std::size_t>(slot) - 1].get();
    // The exact type is compared, so a record of a class derived from Gravity does not use the
    // remembered joint and takes the full path below. The static_cast is valid because the typeid
    // test has just matched.
    const auto* gravity = record != nullptr && typeid(*record) == typeid(Gravity)
                              ? static_cast<const Gravity*>(record)
                              : nullptr;
    // A hit adds the part without opening either connector. On a miss the joint is worked out in
    // full and remembered again further down.
    if (OxDbObjectId remembered; gravity != nullptr && part != nullptr && gravity->rememberedJoint(part, remembered)) {
      partIds.push_back(remembered);
      continue;
    }
    // Free slots and connectors that do not open are passed over, so positions in partIds are not
    // slot numbers: with slots 1 and 3 joined, the result has two entries.
    if (!hasConnectionAt(slot)) continue;
    const PnOpenedObject<Connector> connector(getConnectorId(slot), OxDb::kForRead);
    if (!connector) continue;
    const PnOpenedObject<Connector> mate(connector->getConnectedConnectorId(), OxDb::kForRead);
    if (!mate) continue;
    const OxDbObjectId partId = mate->getPartId();
    if (partId.isNull()) {
      // A mate that names no part sets the status, but the walk goes on. The caller can thus
      // receive an error together with the neighbours found at the other slots.
      status = PnPartStatus::eAlreadyJoined;
      continue;
    }
    // Remembered after both connectors have opened and the mate has named a part, so an incomplete
    // joint is not stored.
    if (gravity != nullptr && part != nullptr) gravity->rememberJoint(part, connector.get(), mate.get(), partId);
    partIds.push_back(partId);
  }
  return status;
}

// Empties the slot list. With eraseConnectors the connector objects are erased too; without it
// they stay in the database. The ids are collected first, because once the list is cleared there
// is nothing left to find them by.
void PnImpNetworkPart::clearConnections(bool eraseConnectors) {
  if (eraseConnectors)
    for (const OxDbObjectId& id : Gravity::connectorIds(m_connections)) {
      if (id.isNull()) continue;
      const PnOpenedObject<Connector> connector(id, OxDb::kForWrite);
      if (connector) connector->erase();
    }
  Gravity::clearList(m_connections);
}

// Grows the list and does not shrink it: with 1 slot and a count of 3, two are added, and with 5
// nothing happens. When an addition fails, the slots already added stay.
Oxad::ErrorStatus PnImpNetworkPart::ensureSlotCount(int count) {
  while (getConnectionCount() < count)
    if (const Oxad::ErrorStatus es = addConnectionSlot(); es != Oxad::eOk) return es;
  return Oxad::eOk;
}

// Works from the last slot downwards, so the slots that remain keep their numbers. It stops at the
// first joined one: with 5 slots, slot 4 joined and a count of 2, slot 5 is removed and the call
// answers eAlreadyJoined with 4 slots left.
Oxad::ErrorStatus PnImpNetworkPart::removeFreeSlotsAbove(int count) {
  // A negative count is taken as 0; otherwise the loop would go on with an empty list and pop from
  // it.
  while (getConnectionCount() > std::max(count, 0)) {
    const int last = getConnectionCount();
    const OxDbObjectId connectorId = getConnectorId(last);
    if (hasConnectionAt(last)) return PnPartStatus::eAlreadyJoined;
    if (!connectorId.isNull()) {
      const PnOpenedObject<Connector> connector(connectorId, OxDb::kForWrite);
      // The connector is asked as well as the slot's record, so a join known to the connector
      // alone also keeps the slot. A connector that does not open cannot be erased, and the slot
      // is still removed.
      if (connector && connector->isConnected()) return PnPartStatus::eAlreadyJoined;
      if (connector) connector->erase();
    }
    m_connections.pop_back();
  }
  return Oxad::eOk;
}

// Joins a slot to the connector named in `link`, or clears this side when that id is null. The own
// connector is set first and the mate second, and any failure on the mate's side clears the own
// one again.
Oxad::ErrorStatus PnImpNetworkPart::linkSlotConnector(int slot, const PnConnectorLink& link) {
  Oxad::ErrorStatus status = Oxad::eOk;
  if (slot == 0) slot = getFreeSlot();
  else if (slot > getConnectionCount()) status = ensureSlotCount(slot);
  // A slot that could not be made, or that holds no connector, goes to replaceSlotConnector. If an
  // error still stands after it, the call ends before a connector is opened.
  if (status != Oxad::eOk || getConnectorId(slot).isNull()) {
    replaceSlotConnector(status, slot);
    if (status != Oxad::eOk) return status;
  }
  const OxDbObjectId ownId = getConnectorId(slot);
  const PnOpenedObject<Connector> own(ownId, OxDb::kForWrite);
  if (!own) return own.status();
  // A connected slot passes in one case: allowRelink is set and the link's id is null, which
  // clears it. Joining it to another connector is refused even with allowRelink, so an existing
  // mate is not left pointing here.
  if (own->isConnected() && (!link.allowRelink || !link.connectorId.isNull())) return PnPartStatus::eAlreadyJoined;
  status = own->connectTo(link.connectorId);
  // With a null link the work is done after the own side; the former mate is not opened or changed
  // by this call.
  if (status == Oxad::eOk && !link.connectorId.isNull()) {
    const PnOpenedObject<Connector> mate(link.connectorId, OxDb::kForWrite);
    if (!mate) status = mate.status();
    else if (mate->isConnected()) status = PnPartStatus::eAlreadyJoined;
    else status = mate->connectTo(ownId);
  }
  // Half a join is undone: this slot keeps no mate.
  if (status != Oxad::eOk) own->connectTo(OxDbObjectId::kNull);
  return status;
}

Oxad::ErrorStatus PnImpNetworkPart::disconnectFrom(const OxDbObjectId&) { return Oxad::eNotImplemented; }

// --- View membership. ---------------------------------------------------------------------

Oxad::ErrorStatus PnImpNetworkPart::addProfileViewId(const OxDbObjectId& viewId) {
  return addUnique(m_profileViewIds, viewId);
}

Oxad::ErrorStatus PnImpNetworkPart::addSectionViewId(const OxDbObjectId& viewId) {
  return addUnique(m_sectionViewIds, viewId);
}

// Drops the view list and goes back to the view part id that readViewMembership saved before its
// last read. Without a valid saved id the current one stays.
void PnImpNetworkPart::resetProfileViewIds() {
  m_profileViewIds.clear();
  if (m_savedProfileViewPartId.isValid()) m_profileViewPartId = m_savedProfileViewPartId;
}


// --- Rules and rule parameters. -------------------------------------------------------------

namespace {

// Clears the part's running flag on every way out of a rule run.
class RulesRunning {
public:
  // Raised on construction, so the flag is already set when the first rule runs. Copying is
  // deleted because a copy's destructor would lower the flag while the run is still going on.
  explicit RulesRunning(bool& flag) : m_flag(flag) { m_flag = true; }
  ~RulesRunning() { m_flag = false; }
  RulesRunning(const RulesRunning&) = delete;
  RulesRunning& operator=(const RulesRunning&) = delete;

private:
  bool& m_flag;
};

}  // namespace

// The common path of applyRules and validateRules. It needs a network part as owner and a model
// that supplies runRules, and answers an error before touching parameters when either is lacking.
Oxad::ErrorStatus PnImpNetworkPart::runRules(bool validate) {
  auto* part = PnDbNetworkPart::cast(ownerObject());
  if (part == nullptr) return Oxad::eKeyNotFound;
  const auto run = pnPartModelSlots().runRules;
  if (run == nullptr) return Oxad::eNotImplemented;
  std::vector<OxDbObjectId> ids;
  // Passing true lets getRuleIds store the standard rule set on the part when its own cannot be
  // read, so this step can change the part even in a validating run.
  if (const Oxad::ErrorStatus es = getRuleIds(ids, true); es != Oxad::eOk) return es;
  // An applying run starts without the run parameters of the one before, so values of rules no
  // longer in the set do not linger. A validating run leaves them in place.
  if (!validate) m_ruleParams.clearCategory(kRunParameterCategory);
  return run(*part, ids, validate);
}

Oxad::ErrorStatus PnImpNetworkPart::applyRules() {
  // Declared before the layer guard, and locals are destroyed in reverse order: the guard ends
  // first and the flag is lowered last, on an early return or an exception as well.
  const RulesRunning running(m_rulesRunning);
  // The rules may change the part and its neighbours even when its layer is locked.
  const auto* entity = OxDbEntity::cast(ownerObject());
  // Optional because the owner may not be an entity. No layer is then unlocked, and runRules
  // judges the owner itself.
  std::optional<LayerUnlockGuard> unlocked;
  if (entity != nullptr) unlocked.emplace(*entity);
  return runRules(false);
}

// Clears the strings and check parameters of the previous validation first, so what is found
// afterwards comes from this run. Unlike applyRules it neither raises the running flag nor unlocks
// the layer.
Oxad::ErrorStatus PnImpNetworkPart::validateRules() {
  clearRuleStrings();
  clearRuleCheckParams();
  return runRules(true);
}

// Answers the rules in force in this order: the part's own when it uses them, those of its rule
// set, then those of the standard set for its database. `fix` decides whether falling back also
// stores the standard set on the part.
Oxad::ErrorStatus PnImpNetworkPart::getRuleIds(std::vector<OxDbObjectId>& ruleIds, bool fix) {
  auto* part = PnDbNetworkPart::cast(ownerObject());
  if (part == nullptr) return kNotANetworkPart;
  // Own rules are returned as they are, even when the list is empty; no rule set is consulted
  // then.
  if (m_usesOwnRules) {
    ruleIds = m_ownRuleIds;
    return Oxad::eOk;
  }
  const PnPartModelSlots& slots = pnPartModelSlots();
  if (slots.getRuleSetRuleIds == nullptr || slots.getStandardRuleSetId == nullptr) return Oxad::eNotImplemented;
  ruleIds.clear();
  if (slots.getRuleSetRuleIds(getRuleSetId(), ruleIds)) return Oxad::eOk;
  // The second argument tells the model whether the part's domain is 1, which selects between two
  // standard sets.
  const OxDbObjectId standard = slots.getStandardRuleSetId(part->database(), getPartDomain() == 1);
  if (standard.isValid() && fix) setRuleSetId(standard);
  // Cleared again because the failed call above may have left some ids behind, which would
  // otherwise mix with those of the standard set.
  ruleIds.clear();
  return slots.getRuleSetRuleIds(standard, ruleIds) ? Oxad::eOk : kNoRuleSet;
}

void PnImpNetworkPart::setUseOwnRules(bool useOwnRules) {
  const PnPartModelSlots& slots = pnPartModelSlots();
  if (!useOwnRules) {
    // Works on a copy of the list, so the loop does not depend on the member while rules are being
    // erased. The flag is lowered before the first erase, so the part has already gone back to its
    // rule set by then.
    const std::vector<OxDbObjectId> copies = m_ownRuleIds;
    m_usesOwnRules = false;
    if (slots.eraseRule != nullptr)
      for (const OxDbObjectId& id : copies) slots.eraseRule(id);
    return;
  }
  std::vector<OxDbObjectId> ruleIds;
  // If the rules cannot be read or copied, the call returns with flag and list unchanged, and the
  // part goes on with the rules it had.
  if (slots.getRuleSetRuleIds == nullptr || slots.copyRule == nullptr ||
      !slots.getRuleSetRuleIds(getRuleSetId(), ruleIds))
    return;
  std::vector<OxDbObjectId> copies;
  // A rule that cannot be copied is passed over, so the part may end with fewer own rules than its
  // set has.
  for (const OxDbObjectId& id : ruleIds)
    if (const OxDbObjectId copy = slots.copyRule(id); copy.isValid()) copies.push_back(copy);
  setOwnRuleIds(copies);
  // Raised last, once the copies are in place, because getRuleIds trusts the list as soon as the
  // flag is set.
  m_usesOwnRules = true;
}

// Keeps the ids that can be opened at this moment, in the order given. Invalid ids and ids of
// objects that do not open are removed.
void PnImpNetworkPart::setOwnRuleIds(const std::vector<OxDbObjectId>& ruleIds) {
  m_ownRuleIds = ruleIds;
  std::erase_if(m_ownRuleIds, [](const OxDbObjectId& id) {
    if (!id.isValid()) return true;
    OxDbObject* rule = nullptr;
    if (oxdbOpenObject(rule, id, OxDb::kForRead) != Oxad::eOk) return true;
    // Opened just to see that it exists, so it is closed at once; left open, the rule could block
    // a later open for write.
    rule->close();
    return false;
  });
}

std::wstring PnImpNetworkPart::getRuleStringText() const {
  std::wstring text;
  // A flag rather than a test for empty text: with the texts "" and "A" the result is a line break
  // followed by "A", so the first, empty line is kept. There is no break after the last text.
  bool first = true;
  for (const auto& entry : m_ruleStrings) {
    if (!first) text += L'\n';
    first = false;
    text += entry.second.text();
  }
  return text;
}

// Gives the texts in the same order as getRuleStringText, one element each, so a text that
// contains line breaks stays in one piece.
std::vector<std::wstring> PnImpNetworkPart::listRuleStrings() const {
  std::vector<std::wstring> texts;
  for (const auto& entry : m_ruleStrings) texts.push_back(entry.second.text());
  return texts;
}

// --- Part data. --------------------------------------------------------------------------------

void PnImpNetworkPart::updatePartDef() {
  // Rebuilds the cached copy from the definition. Values that setPartDataField or
  // setPartDataAttribute put into the cache are dropped, which is why the stale mark is lowered
  // too. If the definition is not valid or does not open, the cache ends empty.
  m_partDefRecordStale = false;
  m_partDefRecord.clear();
  if (!m_partDefId.isValid()) return;
  const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
  if (definition.isOpen()) appendFieldCopies(definition->getPartRecord(), m_partDefRecord);
}

bool PnImpNetworkPart::getMaterial(EvRmCString& material) const {
  return getPartDataText(PnContextId::eMaterialType, 0, material);
}

// Appends copies of the cached definition fields after whatever `record` already holds. The answer
// says whether the cache has any fields, so an empty cache gives false and leaves the record
// unchanged.
bool PnImpNetworkPart::getPartDefRecord(PnDataRecord* record) const {
  if (record == nullptr) return false;
  for (int i = 0; i < m_partDefRecord.getFieldCount(); ++i) {
    const PnDataField* field = m_partDefRecord.getFieldAt(i);
    if (field == nullptr) continue;
    auto* copy = new PnDataField;
    field->copyTo(copy);
    record->appendField(copy);
  }
  return m_partDefRecord.getFieldCount() > 0;
}

// Finds the cached field for a context, provided the cache still matches the definition. The match
// is judged by the number of fields: with 12 in the definition and 11 in the cache the answer is
// null, and the setters go on to the part's own record.
PnDataField* PnImpNetworkPart::inStepDefinitionField(int contextId) const {
  const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId);
  const PnNetworkPartRecord* record = definition.isOpen() ? definition->getPartRecord() : nullptr;
  if (record == nullptr || record->getFieldCount() < 1 || record->getFieldCount() != m_partDefRecord.getFieldCount())
    return nullptr;
  PnDataField* field = nullptr;
  // Index 0 is asked for, so a context that has several fields is answered with its first one.
  return m_partDefRecord.findFieldByTypeAndIndex(contextId, 0, field) ? field : nullptr;
}

namespace {

// A field for the context made from the catalog definition, marked as appended at run
// time; null when the definition has none.
std::unique_ptr<PnDataField> newRuntimeField(int contextId) {
  PnDataField* made = nullptr;
  int status = 0;
  PnNetworkCatDef::instance()->createField(status, contextId, 0, made);
  // Both the status and the pointer are tested, because either can show that the catalog
  // definition has no field for the context.
  if (status != 0 || made == nullptr) return nullptr;
  std::unique_ptr<PnDataField> field(made);
  field->getHeader()->setDataSource(PnDataSource::eRuntimeAppend);
  return field;
}

}  // namespace

// Tries three places in order: the cached definition field, the field of the part's own record,
// and a new field appended to that record. The first that applies takes the value. Just the cache
// is changed in the first case, not the definition object.
bool PnImpNetworkPart::setPartDataField(const PnDataField* field) {
  if (field == nullptr) return false;
  const PnDataFieldHeader* header = field->getHeader();
  // A field without a header is looked up as context -1.
  const int contextId = header ? header->getContextId() : -1;
  if (m_partDefId.isValid()) {
    // A definition that is named but cannot be opened fails the call at once, rather than letting
    // the value slip into the part's own record.
    if (const EvReadScope<PnDbNetworkPartDef> definition(m_partDefId); !definition.isOpen()) return false;
  }
  if (PnDataField* cached = inStepDefinitionField(contextId)) {
    // The cached field shares the definition's header, which the value's type must not reach.
    cached->ownHeader();
    field->copyValueTo(cached);
    // From here on the cache differs from the definition, until updatePartDef builds it again.
    m_partDefRecordStale = true;
    return true;
  }
  if (m_partRecord == nullptr) return false;
  if (PnNetworkPartDataField* own = m_partRecord->getFieldAt(m_partRecord->findField(contextId, 0))) {
    if (own->getDataField() == nullptr) return false;
    field->copyValueTo(own->getDataField());
    return true;
  }
  // Reached when neither place has a field for the context. The value is set before the field is
  // added, so the record does not receive an empty one.
  std::unique_ptr<PnDataField> appended = newRuntimeField(contextId);
  if (appended == nullptr) return false;
  field->copyValueTo(appended.get());
  return m_partRecord->addDataField(*appended) == Oxad::eOk;
}

// A field that fails does not stop the others: with three fields and the second refused, the first
// and third are still set and the answer is false. An empty list answers true.
bool PnImpNetworkPart::setPartDataFields(const std::vector<const PnDataField*>& fields) {
  bool all = true;
  for (const PnDataField* field : fields)
    if (!setPartDataField(field)) all = false;
  return all;
}

// Writes to the definition object itself, so other parts that name the same definition are
// affected as well. The cached copy here is not refreshed; updatePartDef does that.
Oxad::ErrorStatus PnImpNetworkPart::setPartDefRecordFields(const PnDataRecord& record) {
  if (!m_partDefId.isValid()) return Oxad::eNullObjectId;
  const EvWriteScope<PnDbNetworkPartDef> definition(m_partDefId);
  if (!definition.isOpen()) return definition.status();
  PnNetworkPartRecord* target = definition->getPartRecordForWrite();
  if (target == nullptr) return Oxad::eKeyNotFound;
  return target->setFromDataRecord(&record);
}

// Does for an attribute what setPartDataField does for a field, with the same order of places, and
// answers 1 for a value that was set and 0 otherwise.
int PnImpNetworkPart::setPartDataAttribute(const PnAttribute& attribute) {
  if (!PnNetworkUtils::isFlagBit11Clear(attribute.id())) return 0;
  // The masked bits of the attribute id are the context id, so the attribute and the part data
  // field of one context share a number.
  const int contextId = static_cast<int>(attribute.id() & PnNetworkUtils::kAttributeIndexMask);
  OxDbDatabase* db = database();
  if (m_partDefId.isValid())
    if (PnDataField* cached = inStepDefinitionField(contextId)) {
      if (!PnNetworkUtils::setDataFieldFromAttribute(attribute, db, cached)) return 0;
      m_partDefRecordStale = true;
      return 1;
    }
  if (m_partRecord == nullptr) return 0;
  if (PnNetworkPartDataField* own = m_partRecord->getFieldAt(m_partRecord->findField(contextId, 0)))
    return own->setFromAttribute(attribute) ? 1 : 0;
  std::unique_ptr<PnDataField> appended = newRuntimeField(contextId);
  if (appended == nullptr || !PnNetworkUtils::setDataFieldFromAttribute(attribute, db, appended.get())) return 0;
  return m_partRecord->addDataField(*appended) == Oxad::eOk ? 1 : 0;
}

double PnImpNetworkPart::getKnownFlow() const {
  const PnAttributeBin* bin = PnAttributeBin::of(this);
  PnAttribute flow(PnNetworkPartAttribute::kKnownFlow);
  if (bin == nullptr || !bin->getAttribute(flow)) return 0.0;
  // A value held directly is used when it is a real; any other kind counts as no known flow, 0.0.
  if (!flow.hasValueObject()) return flow.kind() == PnAttribute::eReal ? flow.realValue() : 0.0;
  return *getAttributeDoublePtr(flow);
}

// Gives an empty text both when the network does not open and when its name cannot be read, so the
// two cannot be told apart.
EvRmCString PnImpNetworkPart::getNetworkName() const {
  const PnOpenedObject<OxDbObject> network(m_networkId, OxDb::kForRead, networkClass());
  std::wstring name;
  if (!network || !IPnAttributeBin::readName(network.get(), name)) return EvRmCString();
  return EvRmCString(name);
}

// Looks for a part of the same kind and name in a network of the same name as this part's. For a
// pipe and the candidate "P-1", a pipe "P-1" listed in a network with the same name gives false;
// one listed in a network with another name does not count.
bool PnImpNetworkPart::isNameUniqueInNetwork(const std::wstring& candidate) const {
  const OxDbObject* self = ownerObject();
  OxDbDatabase* db = database();
  // Without an object or a database there is nothing to compare with, so the name counts as
  // unique.
  if (self == nullptr || db == nullptr) return true;
  const OxRxClass* kind = self->isA();
  // The class must be exactly the pipe or the structure class. Parts of other classes answer true
  // without a search, and a pipe and a structure may share a name.
  const bool pipe = kind == networkPartClassForCode(kPnPipeClassCode);
  if (!pipe && kind != networkPartClassForCode(kPnStructureClassCode)) return true;
  std::vector<OxDbObjectId> named;
  PnPartNameIndex::find(db, kind, candidate, named);
  // The cheap way out: with no part of that name in the database, no network is opened.
  if (named.empty()) return true;
  // Only a network that lists one of the named parts is asked for its name.
  std::vector<OxDbObjectId> networks;
  EvObjectRegistry::appendIds(db, networkClass(), networks);
  std::optional<std::wstring> ownNetwork;
  for (const OxDbObjectId& networkId : networks) {
    if (!networkId.isValid()) continue;
    const PnOpenedObject<OxDbObject> network(networkId, OxDb::kForRead, networkClass());
    const PnNetworkPartList* lists = PnNetworkPartList::of(network.get());
    if (lists == nullptr) continue;
    const bool listsNamed = std::any_of(named.begin(), named.end(), [&](const OxDbObjectId& id) {
      return pipe ? lists->listsPipe(id) : lists->listsStructure(id);
    });
    if (!listsNamed) continue;
    // Read at most once, and just when some network lists a part of that name.
    if (!ownNetwork) ownNetwork = std::wstring(getNetworkName());
    std::wstring networkName;
    // Networks are compared by name and not by id, so two networks with the same name are treated
    // as one here.
    if (IPnAttributeBin::readName(network.get(), networkName) && networkName == *ownNetwork) return false;
  }
  return true;
}

bool PnImpNetworkPart::getNetworkValue() const {
  const PnOpenedObject<OxDbObject> network(m_networkId, OxDb::kForRead, networkClass());
  // The value reported is whether the network is locked as a reference. A network that does not
  // open gives false.
  return network && PnvReferenceLock::isLocked(network.get());
}

// Reports the ids this part refers to, sorted into the collector's four groups. The switch at the
// top turns the whole report off.
void PnImpNetworkPart::collectReferences(EvReferenceCollector& collector) const {
  if (PnvReferenceSwitches::skipsReferenceCollection()) return;
  collector.addFirst(m_partDefId);
  if (m_partRecord != nullptr) {
    // The record reports into a pass of its own, and its ids are then handed over into the same
    // group as the definition's.
    EvReferencePass pass;
    m_partRecord->reportReferences(pass);
    for (const EvReferencePass::Reference& reference : pass.references()) collector.addFirst(reference.id);
  }
  for (const OxDbObjectId& id : getProfileViewIds()) collector.addFourth(id);
  for (const OxDbObjectId& id : m_sectionViewIds) collector.addFourth(id);
  for (const OxDbObjectId& connector : PnPartConnectionGravity::connectorIds(m_connections))
    if (connector.isValid()) collector.addSecond(connector);
  collector.addThird(m_networkId);
  const PnAttributeBin* bin = PnAttributeBin::of(this);
  for (const std::uint32_t referenceId : {PnNetworkPartAttribute::kReferenceSurface, PnNetworkPartAttribute::kReferenceAlignment}) {
    PnAttribute reference(referenceId);
    const bool held = bin != nullptr && bin->getAttribute(reference) && PnAttribute::isObjectIdKind(reference.kind());
    // A null id is handed over when the attribute is absent or does not hold an object id, so the
    // surface and the alignment each make one call, in that order.
    collector.addThird(held ? reference.objectIdValue() : OxDbObjectId::kNull);
  }
  collector.addFirst(m_styleId);
  collector.addFirst(getRuleSetId());
  std::vector<OxDbObjectId> rules;
  // getRuleIds is not const because it may store the standard rule set. Passing false rules that
  // out, so collecting references does not give the part another rule set.
  if (const_cast<PnImpNetworkPart*>(this)->getRuleIds(rules, false) == Oxad::eOk)
    for (const OxDbObjectId& id : rules) collector.addFirst(id);
}

// --- Elevation and slope ranges. ------------------------------------------------------------

Oxad::ErrorStatus PnImpNetworkPart::getElevationRange(const std::vector<OxDbObjectId>& ids, double& lowest,
                                                      double& highest) {
  // Both results start at 0.0, which is what the caller gets together with eInvalidInput when no
  // id is a pipe or a structure.
  lowest = highest = 0.0;
  const OxRxClass* pipeClass = networkPartClassForCode(kPnPipeClassCode);
  const OxRxClass* structureClass = networkPartClassForCode(kPnStructureClassCode);
  bool first = true;
  for (const OxDbObjectId& id : ids) {
    // Each id is tried as a pipe first and then as a structure; opening with the class given
    // filters the rest out. A pipe gives the z of its two ends, a structure its sump and rim: a
    // pipe from 10 to 12 and a structure from 8 to 15 give 8 and 15.
    if (const PnOpenedObject<PnDbNetworkPartBase> pipe(id, OxDb::kForRead, pipeClass); pipe) {
      OxGePoint3d start;
      OxGePoint3d end;
      pipe->getStartPoint(start);
      pipe->getEndPoint(end);
      // The first part sets the range instead of widening it. Compared with the initial 0.0, a set
      // lying wholly above zero would wrongly get 0 as its lowest value.
      if (first) {
        lowest = std::min(start.z, end.z);
        highest = std::max(start.z, end.z);
        first = false;
        continue;
      }
      lowest = std::min({lowest, start.z, end.z});
      highest = std::max({highest, start.z, end.z});
      continue;
    }
    const PnOpenedObject<PnDbNetworkPartBase> structure(id, OxDb::kForRead, structureClass);
    if (!structure) continue;
    const double sump = structure->getSumpElevation();
    const double rim = structure->getRimElevation();
    if (first) {
      lowest = sump;
      highest = rim;
      first = false;
      continue;
    }
    if (sump < lowest) lowest = sump;
    if (rim > highest) highest = rim;
  }
  return first ? Oxad::eInvalidInput : Oxad::eOk;
}

// The first slope sets both ends; later ones move an end when they pass it by more than the
// tolerance. With a range of 0.02 to 0.02 and a tolerance of 0.001, 0.0205 changes nothing and
// 0.03 becomes the highest.
void PnDbNetworkPart::SlopeRange::take(double slope, double tolerance) {
  if (!taken) {
    lowest = highest = slope;
    taken = true;
    return;
  }
  if (slope < lowest - tolerance) lowest = slope;
  if (slope > highest + tolerance) highest = slope;
}

Oxad::ErrorStatus PnImpNetworkPart::getSlopeRange(const std::vector<OxDbObjectId>& ids, double& lowest,
                                                  double& highest) {
  const OxRxClass* pipeClass = networkPartClassForCode(kPnPipeClassCode);
  const double tolerance = OxGeContext::gTol.equalPoint();
  bool contributed = false;
  PnDbNetworkPart::SlopeRange range;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbNetworkPartBase> pipe(id, OxDb::kForRead, pipeClass);
    if (!pipe) continue;
    // Set as soon as a pipe opens, even if it then gives no slope. The result is eOk in that case,
    // with the values the range starts with; eInvalidInput means that no id was a pipe.
    contributed = true;
    double slope = 0.0;
    if (pipe->getSlope(slope)) range.take(slope, tolerance);
  }
  lowest = range.lowest;
  highest = range.highest;
  return contributed ? Oxad::eOk : Oxad::eInvalidInput;
}

// --- IPnRuntimeParams. ------------------------------------------------------------------------

bool PnImpNetworkPart::recordParameterChange() { return assertWriteEnabled() == Oxad::eOk; }

void PnImpNetworkPart::updateAfterGeometryChange(Oxad::ErrorStatus& status) {
  // Write access is settled before anything is queued, and its failure has a status of its own.
  if (!recordParameterChange()) {
    status = Oxad::eNotOpenForWrite;
    return;
  }
  PnDbNetworkPart* part = PnDbNetworkPart::cast(ownerObject());
  const auto queue = pnPartModelSlots().queueUpdatedPart;
  // One status covers both an owner that is not a network part and a model without a queue
  // function; otherwise the queue's own answer is passed on.
  status = part != nullptr && queue != nullptr ? queue(*part) : Oxad::eKeyNotFound;
}

// Finds the parameter by the key the model makes from the two texts together with `kind`, and adds
// it when absent. The answer is null when no key can be made or the addition fails.
PnRuleParameter* PnImpNetworkPart::findOrAddRuleCheckParam(const std::wstring& first, const std::wstring& second,
                                                           int kind) {
  const auto makeKey = pnPartModelSlots().makeRuleParameterKey;
  if (makeKey == nullptr) return nullptr;
  const std::wstring key = makeKey(first, second);
  if (PnRuleParameter* found = m_ruleCheckParams.findParameterForWrite(key, kind)) return found;
  PnRuleParameter* made = m_ruleCheckParams.addParameter(key, kind);
  // The key serves as the display name of a new parameter. One that was found keeps the name it
  // has.
  if (made != nullptr) made->setDisplayName(key);
  return made;
}

// False when the model supplies no key function, in which case nothing is stored, or when the map
// refuses the text.
bool PnImpNetworkPart::setRuleString(const std::wstring& first, const std::wstring& second, const std::wstring& text) {
  const auto makeKey = pnPartModelSlots().makeRuleParameterKey;
  return makeKey != nullptr && m_ruleStrings.setText(makeKey(first, second), text);
}

// The reading counterpart of findOrAddRuleCheckParam: it uses the same key and kind but adds
// nothing, so a missing parameter is null.
const PnRuleParameter* PnImpNetworkPart::getRuleCheckParam(const std::wstring& first, const std::wstring& second,
                                                           int kind) const {
  const auto makeKey = pnPartModelSlots().makeRuleParameterKey;
  return makeKey != nullptr ? m_ruleCheckParams.findParameter(makeKey(first, second), kind) : nullptr;
}

std::wstring PnImpNetworkPart::getRuleString(const std::wstring& first, const std::wstring& second) const {
  const auto makeKey = pnPartModelSlots().makeRuleParameterKey;
  const std::wstring* text = makeKey != nullptr ? m_ruleStrings.getText(makeKey(first, second)) : nullptr;
  // A missing string and a stored empty one both come back as an empty text.
  return text != nullptr ? *text : std::wstring();
}
