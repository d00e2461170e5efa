// PnDbNetwork.cpp — registration of PnDbNetwork; its lists, names, flags and framework overrides.
#include "network/PnDbNetwork.h"

#include <optional>

#include "ev/EvClassReadScope.h"
#include "ev/EvReferenceCollector.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "network/PnImpNetwork.h"
#include "network/PnNetworkAttributeIds.h"
#include "network/PnNetworkSlots.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxEdCommandLine.h"
#include "parts/PnComClassId.h"
#include "parts/PnTypedOpen.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvDisplayControl.h"
#include "pnv/PnvEntityFlags.h"
#include "pnv/PnvReferenceLock.h"
#include "pnv/PnvReferenceSwitches.h"
#include "win/WinGuid.h"

// Sits between callers and the implementation object that does the real work. A typical call first
// refuses locked reference copies where the operation changes parts, then asks readable() or
// writable() for the implementation and forwards to it; a null answer turns into an empty, false
// or null result, or the access status. A few network-wide operations go through function slots
// that other modules fill, and these may be empty. The update and warning flags, the two user ids
// and the pending lists are members of this object, so their accessors assert access themselves.
// At load time a static initializer hands some of the class's functions to the frame.
PN_DEFINE_DB_CLASS(PnDbNetwork, PnDbNetworkBase, L"PN_NETWORK", PnProxy::kEntity, 25, 2051, 1203)

namespace {

// Resource texts of the listing.
constexpr int kNameLineText = 1246;
// list() prints this text in place of kClassLineText when the network is a locked reference copy.
constexpr int kLockedClassLineText = 1248;
constexpr int kClassLineText = 1249;
constexpr int kDescriptionLineText = 1256;

// The frame's attribute initializer registers the class's schema through this slot, and
// the frame hands the drawing's networks to the land module through its hook.
const bool g_managerSlotsFilled = [] {
  // The lambda runs once, during static initialization, and the constant exists only to trigger
  // it. The slots are therefore filled without any explicit registration call.
  PnFrameCallbacks& slots = pnFrameCallbacks();
  slots.networkSchema = &PnDbNetwork::registerAttributeSchema;
  // The cast compiles only while getNetworkIds matches the hook's signature. Default arguments are
  // not part of a function type, so a call through the hook has to pass the database explicitly.
  slots.getNetworkIds = pnLandCallback(static_cast<PnLandNetworkIdsHook>(&PnDbNetwork::getNetworkIds));
  slots.storeNetworkFingerprints = &PnDbNetwork::storeFingerprints;
  return true;
}();

}  // namespace

PnImpObj* PnDbNetwork::newImplementation() const { return new PnImpNetwork; }

Oxad::ErrorStatus PnDbNetwork::open(PnDbNetwork*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                    bool openErased) {
  return PnTypedOpen<PnDbNetwork>::open(network, id, mode, openErased);
}

Oxad::ErrorStatus PnDbNetwork::openInTransaction(PnDbNetwork*& network, const OxDbObjectId& id, OxDb::OpenMode mode,
                                                 bool openErased) {
  return PnTypedOpen<PnDbNetwork>::openInTransaction(network, id, mode, openErased);
}

// Null when the network cannot be read, so every caller tests the pointer and falls back to an
// empty, false or null answer.
const PnImpNetwork* PnDbNetwork::readable() const { return impForRead<PnImpNetwork>(); }

// Null when write access fails; the reason goes to `status` if one is given. The remove functions
// pass none because they can only answer true or false.
PnImpNetwork* PnDbNetwork::writable(Oxad::ErrorStatus* status) { return impForWrite<PnImpNetwork>(status); }

bool PnDbNetwork::isLockedCopy() const { return PnvReferenceLock::isLocked(this); }

// --- Id lists. ----------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetwork::addPipeId(const OxDbObjectId& id) {
  // The lock test comes before writable(), so a locked copy is turned down without write access
  // ever being requested.
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  Oxad::ErrorStatus es = Oxad::eOk;
  // The returned status tells only whether write access was obtained; nothing the implementation
  // answers about the id itself reaches the caller.
  if (PnImpNetwork* imp = writable(&es)) imp->addPipeId(id);
  return es;
}

// False covers three cases that the caller cannot tell apart: a locked copy, no write access, or
// an implementation that did not remove the id.
bool PnDbNetwork::removePipeId(const OxDbObjectId& id) {
  if (isLockedCopy()) return false;
  PnImpNetwork* imp = writable();
  return imp != nullptr && imp->removePipeId(id);
}

Oxad::ErrorStatus PnDbNetwork::addStructureId(const OxDbObjectId& id) {
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  Oxad::ErrorStatus es = Oxad::eOk;
  // The implementation picks the position by elevation. When an elevation changes later,
  // updateStructures() restores the order.
  if (PnImpNetwork* imp = writable(&es)) imp->insertStructureByElevation(id);
  return es;
}

bool PnDbNetwork::removeStructureId(const OxDbObjectId& id) {
  if (isLockedCopy()) return false;
  PnImpNetwork* imp = writable();
  return imp != nullptr && imp->removeStructureId(id);
}

Oxad::ErrorStatus PnDbNetwork::removePartId(const OxDbObjectId& id) {
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (PnImpNetwork* imp = writable(&es)) imp->removePartId(id);
  return es;
}

// Also called by subErase(), so the lock test here decides whether erasing a network reaches its
// parts.
Oxad::ErrorStatus PnDbNetwork::eraseAllParts() {
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (PnImpNetwork* imp = writable(&es)) imp->eraseAllParts();
  return es;
}

void PnDbNetwork::getPipeIds(std::vector<OxDbObjectId>& ids) const {
  // Cleared before the access check, so a network that cannot be read gives an empty list, not the
  // caller's old contents.
  ids.clear();
  if (const PnImpNetwork* imp = readable()) imp->getPipeIds(ids);
}

void PnDbNetwork::getStructureIds(std::vector<OxDbObjectId>& ids) const {
  ids.clear();
  if (const PnImpNetwork* imp = readable()) imp->getStructureIds(ids);
}

void PnDbNetwork::getPartIds(std::vector<OxDbObjectId>& ids) const {
  getPipeIds(ids);
  // getStructureIds() clears the vector it is given, so the structures need one of their own;
  // passing `ids` would drop the pipes. With 3 pipes and 2 structures the result has 5 ids, and
  // the structures start at index 3.
  std::vector<OxDbObjectId> structures;
  getStructureIds(structures);
  ids.insert(ids.end(), structures.begin(), structures.end());
}

void PnDbNetwork::getTransientIds(std::vector<OxDbObjectId>& ids) const {
  ids.clear();
  if (const PnImpNetwork* imp = readable()) imp->getTransientIds(ids);
}

Oxad::ErrorStatus PnDbNetwork::addTransientId(const OxDbObjectId& id) {
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (PnImpNetwork* imp = writable(&es)) imp->addTransientId(id);
  return es;
}

bool PnDbNetwork::removeTransientId(const OxDbObjectId& id) {
  if (isLockedCopy()) return false;
  PnImpNetwork* imp = writable();
  return imp != nullptr && imp->removeTransientId(id);
}

bool PnDbNetwork::listsPipe(const OxDbObjectId& id) const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->listsPipe(id);
}

bool PnDbNetwork::listsStructure(const OxDbObjectId& id) const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->listsStructure(id);
}

void PnDbNetwork::updateStructures() {
  // Takes the implementation directly instead of through writable(), so the sort also runs when
  // the network is not open for write. A failed cast makes the call do nothing.
  if (auto* imp = PnImpNetwork::cast(implementation())) imp->resortStructuresByElevation();
}

// Without read access the answer is false and `id` keeps the value the caller gave it, so test the
// result before using `id`.
bool PnDbNetwork::findStructureByName(const std::wstring& name, OxDbObjectId& id) const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->findStructureByName(name, id);
}

bool PnDbNetwork::findPipeByName(const std::wstring& name, OxDbObjectId& id) const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->findPipeByName(name, id);
}

// --- Name, description, flags. ------------------------------------------------------------------

EvRmCString PnDbNetwork::getName() const {
  const PnImpNetwork* imp = readable();
  return imp ? imp->getName() : EvRmCString();
}

Oxad::ErrorStatus PnDbNetwork::setName(const EvRmCString& name) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpNetwork* imp = writable(&es);
  // Unlike the id list operations, this passes on the implementation's own status, so a failure
  // may come from the access check or from the name being refused.
  return imp ? imp->setName(name) : es;
}

EvRmCString PnDbNetwork::getDescription() const {
  const PnImpNetwork* imp = readable();
  return imp ? imp->getDescription() : EvRmCString();
}

Oxad::ErrorStatus PnDbNetwork::setDescription(const EvRmCString& text) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpNetwork* imp = writable(&es);
  return imp ? imp->setDescription(text) : es;
}

// Without read access the answer is also false, so false does not prove that the name is taken.
bool PnDbNetwork::isNameUnique(const std::wstring& name) const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->isNameUnique(name);
}

void PnDbNetwork::setReferenceSurfaceFlag(bool on) {
  if (auto* imp = PnImpNetwork::cast(implementation())) imp->setReferenceSurfaceFlag(on);
}

void PnDbNetwork::setReferenceAlignmentFlag(bool on) {
  if (auto* imp = PnImpNetwork::cast(implementation())) imp->setReferenceAlignmentFlag(on);
}

bool PnDbNetwork::getReferenceSurfaceFlag() const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->referenceSurfaceFlag();
}

bool PnDbNetwork::getReferenceAlignmentFlag() const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->referenceAlignmentFlag();
}

Oxad::ErrorStatus PnDbNetwork::setPassesDeferred(bool on) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (PnImpNetwork* imp = writable(&es)) imp->setPassesDeferred(on);
  return es;
}

bool PnDbNetwork::getPassesDeferred() const {
  const PnImpNetwork* imp = readable();
  return imp != nullptr && imp->passesDeferred();
}

Oxad::ErrorStatus PnDbNetwork::setFlag(bool on) {
  // The flag lives in this object and not in the implementation, so write access is asserted here
  // instead of through writable().
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_updateFlag = on;
  return Oxad::eOk;
}

// False means either that the flag is clear or that the network is not open for read.
bool PnDbNetwork::getFlag() const { return assertReadEnabled() == Oxad::eOk && m_updateFlag; }

Oxad::ErrorStatus PnDbNetwork::setWarnedFlag(bool on) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_warnedFlag = on;
  return Oxad::eOk;
}

bool PnDbNetwork::getWarnedFlag() const { return assertReadEnabled() == Oxad::eOk && m_warnedFlag; }

OxDbObjectId PnDbNetwork::getUserIdA() const {
  return assertReadEnabled() == Oxad::eOk ? m_userIdA : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbNetwork::setUserIdA(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_userIdA = id;
  return Oxad::eOk;
}

OxDbObjectId PnDbNetwork::getUserIdB() const {
  return assertReadEnabled() == Oxad::eOk ? m_userIdB : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbNetwork::setUserIdB(const OxDbObjectId& id) {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  m_userIdB = id;
  return Oxad::eOk;
}

OxDbObjectId PnDbNetwork::getReferenceId() const {
  const PnImpNetwork* imp = readable();
  return imp ? imp->getReferenceId() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbNetwork::setReferenceId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpNetwork* imp = writable(&es);
  return imp ? imp->setReferenceId(id) : es;
}

// --- Parts and views. ----------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetwork::refreshAllParts() {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (PnImpNetwork* imp = writable(&es)) imp->refreshAllParts();
  return es;
}

void PnDbNetwork::updateInterference() const {
  if (assertReadEnabled() != Oxad::eOk) return;
  // Does nothing when no module has filled the slot.
  if (const auto update = pnNetworkSlots().updateInterference) update(*this);
}

bool PnDbNetwork::resolveDisplayFlag() const {
  const auto* imp = PnImpNetwork::cast(implementation());
  if (imp == nullptr || !imp->isMarked()) return true;
  // linkVerdict() is consulted only when the display test passes and the implementation has a
  // framework link. If either fails, control drops to the final return and the parts are drawn.
  if (PnvDisplayControl::displayTest(0) && PnvDisplayControl::hasFrameworkLink(imp))
    return PnvDisplayControl::linkVerdict(imp);
  return true;
}

Oxad::ErrorStatus PnDbNetwork::setPartLayerTemplates(const PnPartLayerTemplates& templates) {
  Oxad::ErrorStatus es = Oxad::eOk;
  PnImpNetwork* imp = writable(&es);
  if (imp == nullptr) return es;
  // The slot is looked up after the access check, so a network that is not writable reports its
  // access status even when the slot is empty.
  const auto set = pnNetworkSlots().setPartLayerTemplates;
  return set ? set(*imp, templates) : Oxad::eNotImplemented;
}

int PnDbNetwork::applyPartPropertyMappingsToStructures(bool flag) {
  if (assertWriteEnabled() != Oxad::eOk) return 0;
  const auto apply = pnNetworkSlots().applyPartPropertyMappingsToStructures;
  // Zero can mean no write access, an empty slot, or that no structure applied a mapping.
  return apply != nullptr ? apply(*this, flag) : 0;
}

Oxad::ErrorStatus PnDbNetwork::rematchPartsToCatalog(const OxDbObjectId& mappingId) {
  // The lock is tested ahead of write access, as in the id list operations, so a locked copy gets
  // the same status here.
  if (isLockedCopy()) return Oxad::eLockedReferenceCopy;
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  const auto rematch = pnNetworkSlots().rematchPartsToCatalog;
  return rematch ? rematch(*this, mappingId) : Oxad::eNotImplemented;
}

// --- Framework overrides. --------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetwork::subErase(bool erasing) {
  const Oxad::ErrorStatus es = PnDbNetworkBase::subErase(erasing);
  // The parts are touched only when the base has accepted an erase; a refusal or an un-erase
  // leaves here.
  if (es != Oxad::eOk || !erasing) return es;
  // The reference is given back before the parts are erased because eraseAllParts() does nothing
  // while isLockedCopy() is true. Swapping the two steps would leave a locked copy's parts in the
  // drawing.
  if (isLockedCopy()) {
    PnvReferenceLock::referenceHook(this, true);
    PnvEntityFlags::setFlags(this, false, false, PnvEntityFlags::kSetMode);
  }
  eraseAllParts();
  return es;
}

void PnDbNetwork::list() const {
  PnDbNetworkBase::list();
  if (assertReadEnabled() != Oxad::eOk) return;
  OxEdCommandLine::print(L"");
  const EvRmCString name = getName();
  // An unnamed network prints an empty line instead of the label with nothing after it.
  OxEdCommandLine::print(name.empty() ? std::wstring() : loadModuleString(kNameLineText) + name);
  OxEdCommandLine::print(loadModuleString(kDescriptionLineText) + getDescription());
  const int classLine = isLockedCopy() ? kLockedClassLineText : kClassLineText;
  OxEdCommandLine::print(loadModuleString(classLine) + isA()->name());
}

void PnDbNetwork::collectDependencies(EvReferenceCollector& collector) const {
  if (PnvReferenceSwitches::suppressesReferences()) return;
  // One vector serves both lists because each getter clears it first. Fetching the pipes before
  // the structures have been added to the collector would lose them.
  std::vector<OxDbObjectId> ids;
  getStructureIds(ids);
  for (const OxDbObjectId& id : ids) collector.addId(id);
  getPipeIds(ids);
  for (const OxDbObjectId& id : ids) collector.addId(id);
  PnAttribute partList(PnNetworkAttribute::kPartList);
  // A null id means that no parts list is set, and it is not reported. The call names the base
  // class, so it bypasses this class's own getAttribute() override.
  if (PnDbNetworkBase::getAttribute(partList, nullptr) && !partList.objectIdValue().isNull())
    collector.addReference(partList.objectIdValue());
}

void PnDbNetwork::notePending(std::vector<OxDbObjectId>& list, const OxDbObject* object) {
  // The lists are tested before the new id is appended, so only the report that finds both empty
  // registers the network. If a pipe is modified and then a structure erased, the first report
  // registers and the second only appends.
  if (object == nullptr) return;
  // The first report of a batch registers the network for the base services' deferred
  // processing, which drains both lists.
  if (m_pendingModified.empty() && m_pendingErased.empty() && isDatabaseResident())
    if (PnBaseServices* services = getBaseServices()) services->registerForDeferredProcessing(objectId(), kDeferredKind);
  // Nothing filters repeats: an object reported twice before the lists are drained is listed
  // twice.
  list.push_back(object->objectId());
}

void PnDbNetwork::onDependentModified(const OxDbObject* object) { notePending(m_pendingModified, object); }

void PnDbNetwork::onDependentErased(const OxDbObject* object, bool erasing) {
  // Un-erase reports are ignored, and an id noted by an earlier erase stays in the list.
  if (erasing) notePending(m_pendingErased, object);
}

Oxad::ErrorStatus PnDbNetwork::subGetClassID(WinGuid& classId) const {
  // Function-static, so all networks share one parsed class id.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdText, cached, classId);
}

Oxad::ErrorStatus PnDbNetwork::clearTargetObject() {
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  PnAttribute target(PnNetworkAttribute::kTargetObject);
  target.setObjectIdValue(OxDbObjectId::kNull);
  // A zero answer from setAttribute() is reported as eNotOpenForWrite, although the access check
  // above has already passed.
  return setAttribute(target, nullptr) ? Oxad::eOk : Oxad::eNotOpenForWrite;
}

// --- Filing. ------------------------------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetwork::dwgInFields(OxDbDwgFiler* filer) {
  // A named object, so the scope lasts until the base has finished reading; an unnamed temporary
  // would end before the read began.
  const EvClassReadScope scope(filer, L"PnDbNetwork");
  return PnDbNetworkBase::dwgInFields(filer);
}

Oxad::ErrorStatus PnDbNetwork::dxfOutFields(OxDbDxfFiler* filer) const {
  // The base call is an argument, so it completes before dxfOutMarker() starts, which puts the
  // base's data ahead of the marker. Its status is passed along to the marker step.
  return dxfOutMarker(PnDbNetworkBase::dxfOutFields(filer), filer, L"PnDbNetwork");
}

Oxad::ErrorStatus PnDbNetwork::dxfInFields(OxDbDxfFiler* filer) {
  // Reads in the order dxfOutFields() writes, base data first and then the marker; change the two
  // together.
  return dxfInMarker(PnDbNetworkBase::dxfInFields(filer), filer, L"PnDbNetwork");
}

// One value for the whole class, not one per network, so reading another network replaces it.
std::uint16_t PnDbNetwork::lastReadVersion() { return PnImpNetwork::lastReadVersion(); }
