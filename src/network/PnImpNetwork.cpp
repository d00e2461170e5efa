// PnImpNetwork.cpp — registration of PnImpNetwork; its lists, parts, names and record.
#include "network/PnImpNetwork.h"

#include <atomic>

#include "ev/EvClassReadScope.h"
#include "frame/PnNetworkPartClasses.h"
#include "network/PnDbNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnImpObjectHelpers.h"
#include "parts/PnOpenedObject.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnvCompletionHooks.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvTextConversion.h"
#include "win/WinGuid.h"

PN_DEFINE_VERSIONED_IMP_CLASS(PnImpNetwork, PnImpNetworkBase)

namespace {

// The change kind descriptions are recorded with.
constexpr int kDescriptionChangeKind = 2;

// One value for the whole process, not one per network: each vexInFields overwrites it, and it is
// 0 until a first network has been read.
std::atomic<std::uint16_t> g_lastReadVersion{0};

// A structure's elevation: the z of its location, as the structure's entity gives it. The
// structure class is found (by name) once for a pass over the list, not once per structure.
PnStructureOrder::ElevationOf structureElevation() {
  OxRxClass* const structureClass = networkPartClassForCode(kPnStructureClassCode);
  return [structureClass](const OxDbObjectId& id, double& elevation) {
    const PnOpenedObject<PnDbNetworkPartBase> structure(id, OxDb::kForRead, structureClass);
    if (!structure) return false;
    // The elevation is written just when the structure opens; on false the caller's variable is
    // untouched.
    elevation = structure->getLocation().z;
    return true;
  };
}

// The first listed id that opens as a part of `cls` named exactly `name`.
bool findPartNamed(const std::vector<OxDbObjectId>& ids, const OxRxClass* cls, const std::wstring& name,
                   OxDbObjectId& found) {
  // The search opens the parts one after another until a match, so its cost grows with the list.
  // Parts that do not open are passed over, and among equal names the first in list order wins.
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbNetworkPartBase> part(id, OxDb::kForRead, cls);
    if (part && part->getName() == name) {
      found = id;
      return true;
    }
  }
  return false;
}

// Reads what writeIdList writes: a 32-bit count, then that many hard pointer ids. After a failed
// read the ids read so far stay in the list and the filer's status reports the failure.
Oxad::ErrorStatus readIdList(OxDbDwgFiler* filer, std::vector<OxDbObjectId>& ids) {
  ids.clear();
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  // The count comes from the record, so it is checked before reserve uses it; a damaged count
  // could otherwise ask for a huge block of memory.
  if (!oxdbCheckCount(filer, count, oxdbMinItemBytes(OxDbItem::kHardPointerId))) return filer->filerStatus();
  ids.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    OxDbHardPointerId id;
    if (filer->readHardPointerId(&id) != Oxad::eOk) break;
    ids.push_back(id);
  }
  return filer->filerStatus();
}

// The count must come first and be 32 bits wide, because readIdList relies on it to know where the
// list ends.
void writeIdList(OxDbDwgFiler* filer, const std::vector<OxDbObjectId>& ids) {
  filer->writeUInt32(static_cast<std::uint32_t>(ids.size()));
  for (const OxDbObjectId& id : ids) filer->writeHardPointerId(id);
}

}  // namespace

// --- Id lists. ---------------------------------------------------------------------------------

void PnImpNetwork::insertStructureByElevation(const OxDbObjectId& id) {
  m_structures.insertByElevation(id, structureElevation());
}

void PnImpNetwork::removePartId(const OxDbObjectId& id) {
  // A successful removal from the pipes ends the search. An id in neither list is ignored without
  // notice.
  if (removePipeId(id)) return;
  removeStructureId(id);
}

// Uses the same elevation function as insertStructureByElevation, so sorting and inserting follow
// one measure.
void PnImpNetwork::resortStructuresByElevation() { m_structures.resort(structureElevation()); }

bool PnImpNetwork::findStructureByName(const std::wstring& name, OxDbObjectId& id) const {
  return findPartNamed(m_structures.ids(), networkPartClassForCode(kPnStructureClassCode), name, id);
}

bool PnImpNetwork::findPipeByName(const std::wstring& name, OxDbObjectId& id) const {
  return findPartNamed(m_pipes.ids(), networkPartClassForCode(kPnPipeClassCode), name, id);
}

// --- Name and description. ---------------------------------------------------------------------

EvRmCString PnImpNetwork::getName() const {
  // The name is kept as an attribute of the owner object, not in this class. An implementation
  // without an owner that has attributes therefore has an empty name, and setName refuses with
  // eNotApplicable.
  const IPnAttributeBin* bin = IPnAttributeBin::of(ownerObject());
  if (bin == nullptr) return EvRmCString();
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  // The id tells the bin which attribute to fetch, so it has to be set before getAttribute fills
  // in the value.
  name.setId(PnCommonAttribute::kName);
  if (!bin->getAttribute(name, nullptr)) return EvRmCString();
  return EvRmCString(PnvTextConversion::textOf(name));
}

Oxad::ErrorStatus PnImpNetwork::setName(const EvRmCString& name) {
  IPnAttributeBin* bin = IPnAttributeBin::of(ownerObject());
  if (bin == nullptr) return Oxad::eNotApplicable;
  // Whatever the reason for the bin's refusal, the caller sees eNotOpenForWrite. Uniqueness is not
  // tested here; callers that need it ask isNameUnique first.
  return bin->setAttribute(PnvTextConversion::toStoredName(name, PnvTextConversion::kNameMode), nullptr)
             ? Oxad::eOk
             : Oxad::eNotOpenForWrite;
}

Oxad::ErrorStatus PnImpNetwork::setDescription(const EvRmCString& text) {
  // An unchanged text returns before write access is asked for, so it succeeds on a network open
  // for read and records no change.
  if (description() == text) return Oxad::eOk;
  // The change is announced before the text is replaced, and a refusal leaves the old description
  // in place.
  if (const Oxad::ErrorStatus es = assertWriteEnabledThroughImp(this, kDescriptionChange, kDescriptionChangeKind, nullptr);
      es != Oxad::eOk)
    return es;
  PnImpGeo::setDescription(text);
  return Oxad::eOk;
}

bool PnImpNetwork::isNameUnique(const std::wstring& name) const {
  std::vector<OxDbObjectId> ids;
  PnDbNetwork::getNetworkIds(ids, database());
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbNetwork> network(id, OxDb::kForRead);
    // Networks that do not open are left out of the comparison, so true means that no readable
    // network in the database has the name.
    if (network && network->getName() == name) return false;
  }
  return true;
}

// --- Parts. -----------------------------------------------------------------------------------

void PnImpNetwork::erasePart(const OxDbObjectId& id) {
  // The order matters: the connectors are found through the part and erased first, then the part
  // itself, and its id leaves the list last. If the part refuses to be erased, its id stays
  // listed.
  const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
  if (!part) return;
  PnvEntityFlags::setFlags(part.get(), false, false, PnvEntityFlags::kSetMode);
  std::vector<OxDbObjectId> connectors;
  part->getConnectorIds(connectors);
  for (const OxDbObjectId& connectorId : connectors) {
    const PnOpenedObject<PnDbNetworkPartConnector> connector(connectorId, OxDb::kForWrite);
    if (connector) connector->erase();
  }
  // The GUID is noted in both directions, id to text and text to id, so a later search can start
  // from either. A part without a GUID leaves no entry.
  if (const WinGuid* guid = part->getGuid()) {
    const std::wstring text = PnvTextConversion::guidText(*guid);
    m_maps.erasedGuidById[id] = text;
    m_maps.erasedIdByGuid[text] = id;
  }
  if (part->erase() != Oxad::eOk) return;
  // The part is still held open after erasing, so its class can be asked for here. isKindOf also
  // accepts classes derived from the pipe class; everything else is taken for a structure.
  if (part->isKindOf(networkPartClassForCode(kPnPipeClassCode))) removePipeId(id);
  else removeStructureId(id);
}

void PnImpNetwork::eraseAllParts() {
  // Works on copies of both lists, because erasePart removes ids from the lists themselves and
  // would disturb a loop running over them.
  std::vector<OxDbObjectId> parts = m_pipes.validIds();
  const std::vector<OxDbObjectId> structures = m_structures.validIds();
  parts.insert(parts.end(), structures.begin(), structures.end());
  for (const OxDbObjectId& id : parts) erasePart(id);
}

void PnImpNetwork::refreshAllParts() {
  // The pipes come before the structures, and parts that cannot be opened for write are passed
  // over.
  std::vector<OxDbObjectId> parts = m_pipes.ids();
  parts.insert(parts.end(), m_structures.ids().begin(), m_structures.ids().end());
  for (const OxDbObjectId& id : parts) {
    const PnOpenedObject<PnDbNetworkPart> part(id, OxDb::kForWrite);
    if (part) PnvEntityFlags::setFlags(part.get(), false, false, PnvEntityFlags::kTouchMode);
  }
}

// --- Flags. -----------------------------------------------------------------------------------

void PnImpNetwork::setReferenceSurfaceFlag(bool on) {
  m_referenceSurfaceFlag = on;
  // vexOutFields writes the two reference flags just for a marked network, so without the mark the
  // value set here would be lost on saving. Switching the flag off marks the network too.
  if (!isMarked()) setMarkerAttribute(true);
}

void PnImpNetwork::setReferenceAlignmentFlag(bool on) {
  m_referenceAlignmentFlag = on;
  if (!isMarked()) setMarkerAttribute(true);
}

// A missing bin or attribute reads as false, the same as a marker that is stored as false.
bool PnImpNetwork::markerAttribute() const {
  const PnAttributeBin* bin = PnAttributeBin::of(this);
  PnAttribute marker(PnNetworkAttribute::kFormatMarker);
  return bin != nullptr && bin->getAttribute(marker) && marker.boolValue();
}

void PnImpNetwork::setMarkerAttribute(bool on) {
  // Stops when nothing would change. Since a missing marker counts as false, clearing it on a
  // network that has none does not create one.
  if (markerAttribute() == on) return;
  PnAttribute marker(PnNetworkAttribute::kFormatMarker);
  marker.setBoolValue(on);
  if (PnAttributeBin* bin = PnAttributeBin::obtain(this)) bin->setAttribute(marker);
}

// Two forms of the mark exist: a bit in the flag byte and the attribute. Either one is enough;
// vexInFields replaces the bit with the attribute when it reads a drawing file.
bool PnImpNetwork::isMarked() const { return (flagByte() & kLegacyMarkerBit) != 0 || markerAttribute(); }

// --- Framework operations. --------------------------------------------------------------------

Oxad::ErrorStatus PnImpNetwork::audit(OxDbAuditInfo* info) {
  // A function in the slot takes over completely: the base audit is not called from here, so the
  // function has to run it if it is wanted. Copying works through a slot as well but has no
  // fallback and reports eNotImplemented when the slot is empty.
  if (const auto audit = pnNetworkSlots().auditNetwork) return audit(*this, info);
  return PnImpNetworkBase::audit(info);
}

Oxad::ErrorStatus PnImpNetwork::copyFrom(const PnImpObj* source) {
  const auto copy = pnNetworkSlots().copyNetwork;
  return copy ? copy(*this, source) : Oxad::eNotImplemented;
}

// Writes the base's fields, the two flags, the pipes and then the structures. vexInFields must
// read in exactly this order and under the same condition for the flags; a flag written but not
// read would shift everything after it.
Oxad::ErrorStatus PnImpNetwork::vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const {
  if (const Oxad::ErrorStatus es = PnImpNetworkBase::vexOutFields(filer, version); es != Oxad::eOk) return es;
  if (isMarked() && version >= kReferenceFlagsVersion) {
    filer->writeBool(m_referenceSurfaceFlag);
    filer->writeBool(m_referenceAlignmentFlag);
  }
  writeIdList(filer, m_pipes.ids());
  writeIdList(filer, m_structures.ids());
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpNetwork::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, L"PnImpNetwork");
  if (const Oxad::ErrorStatus es = PnImpNetworkBase::vexInFields(filer, version); es != Oxad::eOk) return es;
  // Taken after the base has read its fields and before the conversion below sets the marker, so
  // it tells how the record was written. The test for the flags and the conversion both depend on
  // that.
  const bool marked = markerAttribute();
  if ((marked || (flagByte() & kLegacyMarkerBit) != 0) && version >= kReferenceFlagsVersion) {
    filer->readBool(&m_referenceSurfaceFlag);
    filer->readBool(&m_referenceAlignmentFlag);
  }
  // A drawing file's record without the marker attribute is brought to the current form:
  // it is marked from now on, so the next save writes the flags.
  if (!marked && filer->filerType() == OxDb::kFileFiler) {
    // The old bit is cleared and the attribute set in its place, so isMarked stays true
    // afterwards. Records from other kinds of filer skip this step and keep their bit.
    markChanged();
    setFlagByte(flagByte() & static_cast<std::uint8_t>(~kLegacyMarkerBit));
    setMarkerAttribute(true);
    PnvCompletionHooks::run(ownerObject());
  }
  std::vector<OxDbObjectId> ids;
  // The status of the two list reads is not looked at here; a failure shows in the filer status
  // returned at the end, when the lists may hold just part of the ids.
  readIdList(filer, ids);
  m_pipes.assign(std::move(ids));
  ids = {};
  readIdList(filer, ids);
  // No elevation function is passed, so the structures are taken over in the order they were
  // written.
  m_structures.assign(ids);
  g_lastReadVersion = static_cast<std::uint16_t>(version);
  return filer->filerStatus();
}

Oxad::ErrorStatus PnImpNetwork::zexOutFields(OxDbDxfFiler* filer, std::int16_t version) const {
  return zexOutMarker(PnImpNetworkBase::zexOutFields(filer, version), filer, L"PnImpNetwork");
}

Oxad::ErrorStatus PnImpNetwork::zexInFields(OxDbDxfFiler* filer, std::int16_t version) {
  return zexInMarker(PnImpNetworkBase::zexInFields(filer, version), filer, L"PnImpNetwork");
}

std::uint16_t PnImpNetwork::lastReadVersion() { return g_lastReadVersion; }
