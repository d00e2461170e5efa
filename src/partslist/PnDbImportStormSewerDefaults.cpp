// PnDbImportStormSewerDefaults.cpp — the storm-sewer import defaults: defaults, family maps, legacy values, filing.
#include "partslist/PnDbImportStormSewerDefaults.h"

#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "ev/EvClassReadScope.h"
#include "frame/PnFrameCallbacks.h"
#include "ox/OxDbDwgFiler.h"
#include "parts/PnNetworkUtils.h"
#include "partslist/PnPartMgr.h"
#include "partslist/PnPartsListConstants.h"
#include "partslist/PnPartsListNode.h"
#include "partslist/PnStormSewerTables.h"

// Relates storm-sewer shapes to catalog families in both directions: one family id per shape, and
// two maps from family id to shape index. Construction fills these from the kind and shape tables
// and the current catalog, and reading a record then replaces what its version carries. A record
// up to version 844 holds one index per kind instead of the maps, so its indexes are laid over
// maps filled from the catalog. The unit setting of the working drawing decides which id a kind
// stands for, both for defaults and for that conversion.
PN_DEFINE_DB_CLASS(PnDbImportStormSewerDefaults, PnDbTreeNode, L"PN_IMPORT_STORM_SEWER_DEFAULTS", PnProxy::kObject, 25, 2128, 1204)

namespace {

using PnStormSewerTable::kKinds;
using PnStormSewerTable::kShapes;

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs during static initialization, so pnFrameCallbacks() has to be usable by then; the bool
  // exists only to trigger the assignment.
  pnFrameCallbacks().importStormSewerDefaultsSchema = &PnDbImportStormSewerDefaults::registerAttributeSchema;
  return true;
}();

// The family id of a kind for the working drawing's units; the null structure for its kind.
EvRmCString kindFamilyId(int kind) {
  // The index is not checked here, so callers must pass a kind within the table.
  const auto& entry = kKinds[kind];
  if (entry.imperialId == nullptr) return EvRmCString(PnPartsListText::kNullStructureFamilyId);
  return EvRmCString(PnNetworkUtils::getDrawingUnitFlag() ? entry.imperialId : entry.metricId);
}

// Adds each family of the listing with the shape index unless its id is there already.
void addFamilies(bool listed, const PnDataPartsList& families, PnDbImportStormSewerDefaults::FamilyMap& map,
                 std::int32_t shape) {
  if (!listed) return;
  for (int i = 0; i < families.getCount(); ++i)
    if (const PnDataPartLookup* hit = families.getAt(i); hit != nullptr) map.try_emplace(hit->getPartFamilyId(), shape);
}

void writeMap(OxDbDwgFiler* filer, const PnDbImportStormSewerDefaults::FamilyMap& map) {
  filer->writeInt32(static_cast<std::int32_t>(map.size()));
  for (const auto& [familyId, shape] : map) {
    filer->writeString(familyId);
    filer->writeInt32(shape);
  }
}

// Pairs one by one: the count is the file's, so nothing is reserved for it.
void readMap(OxDbDwgFiler* filer, PnDbImportStormSewerDefaults::FamilyMap& map) {
  map.clear();
  std::int32_t filed = 0;
  filer->readInt32(&filed);
  // A negative count becomes a large one (-1 gives 4294967295), and then only the filer's status
  // can end the loop early.
  const auto count = static_cast<std::uint32_t>(filed);
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Oxad::eOk; ++i) {
    std::wstring familyId;
    std::int32_t shape = 0;
    filer->readString(&familyId);
    filer->readInt32(&shape);
    // Checked after both reads, so a half-read pair never enters the map; pairs read before it
    // stay.
    if (filer->filerStatus() != Oxad::eOk) break;
    map.try_emplace(EvRmCString(std::move(familyId)), shape);
  }
}

}  // namespace

PnDbImportStormSewerDefaults::PnDbImportStormSewerDefaults(std::int32_t nodeKind) : PnDbTreeNode(nodeKind) {
  setDefaultFamilies();
  for (int kind = 0; kind < kFamilyKindCount; ++kind) m_legacyIndexes[kind] = kKinds[kind].legacyDefault;
  m_displayText = false;
  // The maps are empty here, so pipe families get 16 and structure families 0; the legacy defaults
  // set above are not applied to them.
  fillFamilyMaps();
}

Oxad::ErrorStatus PnDbImportStormSewerDefaults::subGetClassID(WinGuid&) const { return Oxad::eNotImplemented; }

EvRmCString PnDbImportStormSewerDefaults::getFamilyGuid(std::uint32_t attributeId) {
  // Kinds without an imperial id are passed over, because kindFamilyId would answer them with the
  // null structure's id instead of an empty one.
  for (int kind = 0; kind < kFamilyKindCount; ++kind)
    if (kKinds[kind].attributeId == attributeId && kKinds[kind].imperialId != nullptr) return kindFamilyId(kind);
  return EvRmCString();
}

void PnDbImportStormSewerDefaults::setDefaultFamilies() {
  for (int shape = 0; shape < kShapeCount; ++shape) {
    const int kind = kShapes[shape].defaultKind;
    m_shapeFamilies[shape] =
        kind < 0 ? EvRmCString(PnPartsListText::kNullStructureFamilyId) : kindFamilyId(kind);
  }
}

void PnDbImportStormSewerDefaults::fillFamilyMaps() {
  PnPartMgr manager;
  PnDataPartsList pipes;
  // The listing fills the list while the arguments are evaluated; addFamilies takes the list by
  // reference, so it sees the result in whatever order that happens.
  addFamilies(manager.listPipeFamilies(pipes), pipes, m_pipeMap, kFirstPipeShape);
  PnDataPartsList structures;
  addFamilies(manager.listStructureFamilies(structures), structures, m_structureMap, 0);
}

void PnDbImportStormSewerDefaults::convertLegacyValues() {
  for (int kind = 1; kind < kFamilyKindCount; ++kind) {
    // Indexes of the skipped kinds are still read and kept in m_legacyIndexes, but do not reach
    // the maps.
    if (kind >= 14 && kind <= 17) continue;
    FamilyMap& map = kind < PnStormSewerTable::kFirstPipeKind ? m_structureMap : m_pipeMap;
    const auto it = map.find(kindFamilyId(kind));
    // A family missing from the map is not added. For example, a pipe kind with legacy index 17
    // turns its family's 16 into 17.
    if (it != map.end()) it->second = m_legacyIndexes[kind];
  }
}

Oxad::ErrorStatus PnDbImportStormSewerDefaults::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (version > kLastVersionWithoutShapes)
    for (const EvRmCString& family : m_shapeFamilies) filer->writeString(family);
  if (version > kLastVersionWithoutShapes && version <= kLastLegacyVersion)
    for (const std::int32_t index : m_legacyIndexes) filer->writeInt32(index);
  // Version 709 thus writes the base fields alone, 844 adds shape texts and indexes, and 845 shape
  // texts and maps. vexInFields relies on this order, pipes before structures.
  if (version > kLastLegacyVersion) {
    writeMap(filer, m_pipeMap);
    writeMap(filer, m_structureMap);
  }
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbImportStormSewerDefaults::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  if (const Oxad::ErrorStatus es = PnDbTreeNode::vexInFields(filer, version); es != Oxad::eOk) return es;
  if (version <= kLastVersionWithoutShapes) return filer->filerStatus();
  // Read into locals first, so a failed read leaves the current shape families as they were.
  std::array<std::wstring, kShapeCount> shapes;
  for (std::wstring& shape : shapes) filer->readString(&shape);
  if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
  for (int i = 0; i < kShapeCount; ++i) m_shapeFamilies[i] = std::move(shapes[i]);
  if (version <= kLastLegacyVersion) {
    std::array<std::int32_t, kFamilyKindCount> legacy{};
    for (std::int32_t& index : legacy) filer->readInt32(&index);
    if (filer->filerStatus() != Oxad::eOk) return filer->filerStatus();
    m_legacyIndexes = legacy;
    // The fill must come first, since convertLegacyValues only changes families the maps already
    // hold.
    fillFamilyMaps();
    convertLegacyValues();
    return filer->filerStatus();
  }
  readMap(filer, m_pipeMap);
  // If the pipe map fails, the structure map keeps its earlier content.
  if (filer->filerStatus() == Oxad::eOk) readMap(filer, m_structureMap);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnDbImportStormSewerDefaults::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  // Only the base fields go through this call; the shape families, indexes and maps are not handed
  // to it, unlike in vexOutFields.
  return PnPartsListNode::zexOut(
      filer, [&] { return PnDbTreeNode::zexOutFields(filer, version); }, kClassName);
}

Oxad::ErrorStatus PnDbImportStormSewerDefaults::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return PnPartsListNode::zexIn(
      filer, [&] { return PnDbTreeNode::zexInFields(filer, version); }, kClassName);
}
