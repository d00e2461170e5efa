// PnDbInterferenceCheck.cpp — the interference check's operations, notices, erase and listing.
#include "interference/PnDbInterferenceCheck.h"

#include <optional>

#include "ev/EvObjectRegistry.h"
#include "ev/EvReferenceCollector.h"
#include "ev/EvWriteUpgrade.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "interference/PnDbInterference.h"
#include "interference/PnImpInterferenceCheck.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceLinkScope.h"
#include "interference/PnInterferenceSummary.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnComClassId.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnTypedOpen.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvTextConversion.h"

// Keeps the list of interferences found between a source and a target network, and follows those
// networks through persistent reactors. Storing a network id links the check to that network. A
// later change of the network marks the check out of date, while its erasure queues an action that
// erases the check at the end of the command. Erasing the check first erases its interferences,
// each of which takes itself off the list. Data sits in the implementation object, which methods
// reach for read or for write, so a failed access ends the call before anything is changed.
PN_DEFINE_DB_CLASS(PnDbInterferenceCheck, PnDbGeo, L"PN_INTERFERENCE_CHECK", PnProxy::kEntity, 25, 2050, 1201)

namespace {

namespace Attr = PnInterferenceCheckAttribute;
using Imp = PnImpInterferenceCheck;

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs during static initialization, so the slot is filled before the frame can call through it.
  // The bool exists only to make the lambda run.
  pnFrameCallbacks().interferenceCheckSchema = &PnDbInterferenceCheck::registerAttributeSchema;
  return true;
}();

// The action a queued check runs at the end of the command.
constexpr int kEraseAtCommandEnd = 0;

}  // namespace

PnDbInterferenceCheck::PnDbInterferenceCheck() {
  // A new object is writable: its implementation is made now, with the flag clear.
  if (auto* imp = Imp::cast(implementation())) imp->setOutOfDate(false);
}

PnImpObj* PnDbInterferenceCheck::newImplementation() const { return new Imp; }

// --- Name, description, listing. ---------------------------------------------------------

EvRmCString PnDbInterferenceCheck::getName() const {
  // The name goes through the attribute bin in both directions: this asks for kName as a string,
  // and setName hands a stored name to setAttribute. An unanswered request gives an empty name.
  PnAttribute name = PnAttribute::forKind(PnAttribute::eString);
  name.setId(PnCommonAttribute::kName);
  if (getAttribute(name, nullptr) == 0) return EvRmCString();
  return EvRmCString(PnvTextConversion::textOf(name));
}

Oxad::ErrorStatus PnDbInterferenceCheck::setName(const EvRmCString& name) {
  // Tested first so that a check not open for write returns its own error; after this, a 0 from
  // setAttribute means the name was refused and becomes eInvalidInput.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  return setAttribute(PnvTextConversion::toStoredName(name, PnvTextConversion::kNameMode), nullptr) != 0
             ? Oxad::eOk
             : Oxad::eInvalidInput;
}

EvRmCString PnDbInterferenceCheck::getDescription() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? EvRmCString(imp->description()) : EvRmCString();
}

Oxad::ErrorStatus PnDbInterferenceCheck::setDescription(const EvRmCString& text) {
  // An equal text ends here without write access, so the check is not changed for nothing. When
  // the read fails, the write path below supplies the error.
  if (const Imp* current = impForRead<Imp>(); current != nullptr && current->description() == text) return Oxad::eOk;
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setDescription(text);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::getDefaultName(EvRmCString& text) const {
  // Cleared before the first test, so the caller finds an empty text on each early return.
  text = EvRmCString();
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  EvRmCString nameTemplate;
  // A drawing without the template is not an error: the text stays empty and the status is eOk.
  if (!PnvDrawingSettings::getString(db, kNameTemplateNode, Attr::kNameTemplate, nameTemplate)) return Oxad::eOk;
  // The template's object fields and counter resolve against this check.
  std::wstring expanded = nameTemplate;
  // The result is not tested. The string starts as the raw template, so that is what the caller
  // gets if the expansion leaves it untouched.
  PnvNameTemplates::expand(db, nameTemplate, Attr::kNamingContext, this, expanded);
  text = EvRmCString(expanded);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::getSummaryText(EvRmCString& text) const {
  // getName and getDescription turn a failed read into an empty string, so access is tested here
  // to return a real error.
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  text = EvRmCString(PnInterferenceSummary::line(kSummaryNameResource, getName()) +
                     PnInterferenceSummary::line(kSummaryDescriptionResource, getDescription()));
  return Oxad::eOk;
}

void PnDbInterferenceCheck::list() const {
  PnDbGeo::list();
  if (assertReadEnabled() != Oxad::eOk) return;
  EvRmCString summary;
  getSummaryText(summary);
  PnInterferenceSummary::print(summary);
}

// --- The interferences and networks. -------------------------------------------------------

Oxad::ErrorStatus PnDbInterferenceCheck::getInterferenceIds(std::vector<OxDbObjectId>& ids) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // Replaces what the caller's vector held with a copy of the list, so interferences can be erased
  // while walking it.
  ids = imp->interferenceIds();
  return Oxad::eOk;
}

int PnDbInterferenceCheck::getInterferenceCount() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? static_cast<int>(imp->interferenceIds().size()) : 0;
}

Oxad::ErrorStatus PnDbInterferenceCheck::getNetworkIds(OxDbObjectId& source, OxDbObjectId& target) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  source = imp->sourceNetworkId();
  target = imp->targetNetworkId();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::setSourceNetworkId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setSourceNetworkId(id);
  // Must follow the store, because the relations are collected from the stored ids. Setting the
  // target works the same way.
  refreshRelations();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::setTargetNetworkId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setTargetNetworkId(id);
  refreshRelations();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::addInterference(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->addInterferenceId(id);
  requestUpdate();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::removeInterference(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->removeInterferenceId(id);
  return Oxad::eOk;
}

// Does not edit the list itself; the interference takes itself off its check when it is erased.
// The answer is true only when the interference opened and its erase succeeded.
bool PnDbInterferenceCheck::eraseInterference(const OxDbObjectId& id) {
  if (assertWriteEnabled() != Oxad::eOk) return false;
  const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForWrite);
  return interference && interference->erase() == Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::eraseInterferences() {
  // Takes entries from the back until none is left. With A and B listed, the first pass drops B,
  // the second A, and the third finds the list empty and returns eOk. The implementation is
  // fetched again on each pass because the erase in between also changes the list.
  for (;;) {
    Oxad::ErrorStatus es = Oxad::eOk;
    Imp* imp = impForWrite<Imp>(&es);
    if (imp == nullptr) return es;
    if (imp->interferenceIds().empty()) return Oxad::eOk;
    // Held by value, since the entry it comes from may leave the list during the erase and the id
    // is needed again afterwards.
    const OxDbObjectId last = imp->interferenceIds().back();
    {
      // Erasing takes the interference off this list (PnDbInterference::onErase).
      const PnOpenedObject<PnDbInterference> interference(last, OxDb::kForWrite);
      if (interference && !interference->isErased()) interference->erase();
    }
    // An entry that did not open, was erased already or stayed listed is dropped, so the
    // walk ends.
    imp->removeInterferenceId(last);
  }
}

bool PnDbInterferenceCheck::isOutOfDate() const {
  // A check that cannot be read also answers false, so false alone does not prove it is up to
  // date.
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->isOutOfDate();
}

Oxad::ErrorStatus PnDbInterferenceCheck::setOutOfDate(bool outOfDate) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setOutOfDate(outOfDate);
  return Oxad::eOk;
}

OxDbObjectId PnDbInterferenceCheck::getSettingsNodeId() const {
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  return PnvDrawingSettings::nodeId(db, kSettingsNode, false);
}

// --- Host and framework operations. ---------------------------------------------------------

Oxad::ErrorStatus PnDbInterferenceCheck::subGetClassID(WinGuid& classId) const {
  if (pnQuickSelectRunning()) return Oxad::eRefusedInCommand;
  // Shared by all checks, so an id resolved once can serve the later calls.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

// Answers eOk with a null clone, so copying goes on without a copy of the check. Callers must test
// the clone and not just the status; wblockClone follows the same rule.
Oxad::ErrorStatus PnDbInterferenceCheck::deepClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  clone = nullptr;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::wblockClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  clone = nullptr;
  return Oxad::eOk;
}

// Adds the extents of each interference to those passed in, without resetting them first. With no
// interference that has a solid, the caller's value comes back unchanged and the status is still
// eOk.
Oxad::ErrorStatus PnDbInterferenceCheck::getGeomExtents(OxGeExtents3d& extents) const {
  std::vector<OxDbObjectId> ids;
  if (getInterferenceIds(ids) != Oxad::eOk) return Oxad::eOk;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbInterference> interference(id, OxDb::kForRead);
    OxGeExtents3d own;
    if (interference && interference->getGeomExtents(own) == Oxad::eOk) extents.addExt(own);
  }
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterferenceCheck::onNotification(const OxDbObject* sender, int kind) {
  // Only a network's change or erasure matters; other senders and kinds are accepted and ignored
  // with eOk.
  if (sender == nullptr || PnDbNetwork::cast(sender) == nullptr || (kind != kNetworkModified && kind != kNetworkErased))
    return Oxad::eOk;
  // Adding the check as a reactor changes the network as well. Without this test, refreshRelations
  // would mark the check out of date by its own linking.
  if (PnInterferenceLinkScope::active()) return Oxad::eOk;
  EvWriteUpgrade self(*this);
  if (self.status() != Oxad::eOk) return Oxad::eOk;
  if (kind == kNetworkErased) {
    // The erase is only queued, so it does not run inside the network's own notice. The action
    // comes back through doAttributeAction.
    if (PnBaseServices* services = getBaseServices()) services->queueAction(objectId(), kEraseAtCommandEnd);
  } else {
    setOutOfDate(true);
  }
  return self.downgrade();
}

void PnDbInterferenceCheck::collectRelations(EvReferenceCollector& collector) const {
  OxDbObjectId source;
  OxDbObjectId target;
  if (getNetworkIds(source, target) != Oxad::eOk) return;
  collector.addReference(source);
  // A check of a network against itself has equal ids and gives one reference.
  if (target != source) collector.addReference(target);
}

void PnDbInterferenceCheck::refreshRelations() {
  // A persistent reactor is stored by object id, which a check outside a drawing does not have
  // yet. Ids set before then are linked only by a later call.
  if (!isDatabaseResident()) return;
  EvReferenceCollector collector;
  collectRelations(collector);
  // Must live through the whole loop, so that the notices sent as the networks close are ignored
  // by onNotification.
  const PnInterferenceLinkScope linking;
  for (const EvReferenceCollector::Entry& entry : collector.entries()) {
    // Reactors are ids within one drawing, so null ids and networks of another drawing are passed
    // over.
    if (!entry.id.isValid() || entry.id.database() != database()) continue;
    // A network that knows the check already is not changed again.
    if (const PnOpenedObject<OxDbObject> network(entry.id, OxDb::kForRead);
        !network || network->hasPersistentReactor(objectId()))
      continue;
    // The read handle above ends with its if statement, so the network is closed again before it
    // is opened for write here.
    const PnOpenedObject<OxDbObject> network(entry.id, OxDb::kForWrite);
    if (network) network->addPersistentReactor(objectId());
  }
}

void PnDbInterferenceCheck::modified(const OxDbObject* object) {
  // An erase closes the network as modified too; the erase notice is the one that counts.
  if (object != nullptr && !object->isErased()) onNotification(object, kNetworkModified);
}

void PnDbInterferenceCheck::erased(const OxDbObject* object, bool erasing) {
  // An unerase arrives with erasing false and is not passed on.
  if (erasing) onNotification(object, kNetworkErased);
}

Oxad::ErrorStatus PnDbInterferenceCheck::subErase(bool erasing) {
  // Runs before the base class marks the check erased, because each interference still has to open
  // the check to leave its list. Unerasing goes straight to the base class.
  if (erasing) eraseInterferences();
  return PnDbGeo::subErase(erasing);
}

void PnDbInterferenceCheck::doAttributeAction(int action) {
  PnAttributeBinBase::doAttributeAction(action);
  // The base class sees each action first; only the code queued by onNotification leads on to the
  // erase.
  if (action == kEraseAtCommandEnd) onCommandEnded();
}

void PnDbInterferenceCheck::onCommandEnded() {
  // The check may have been erased between the queueing and the end of the command; then nothing
  // is left to do.
  if (isErased()) return;
  EvWriteUpgrade self(*this);
  if (self.status() == Oxad::eOk) erase();
}

Oxad::ErrorStatus PnDbInterferenceCheck::dxfOutFields(OxDbDxfFiler* filer) const {
  // The base class's filing is passed as a callback, so zexOut decides when it runs. dxfInFields
  // hands zexIn the matching callback and class name, and the two must stay paired.
  return PnPartsListNode::zexOut(filer, [&] { return PnDbGeo::dxfOutFields(filer); }, kClassName);
}

Oxad::ErrorStatus PnDbInterferenceCheck::dxfInFields(OxDbDxfFiler* filer) {
  return PnPartsListNode::zexIn(filer, [&] { return PnDbGeo::dxfInFields(filer); }, kClassName);
}

// --- The class's objects. -------------------------------------------------------------------

Oxad::ErrorStatus PnDbInterferenceCheck::open(PnDbInterferenceCheck*& check, const OxDbObjectId& id,
                                              OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<PnDbInterferenceCheck>::open(check, id, mode, openErased);
}

Oxad::ErrorStatus PnDbInterferenceCheck::openInTransaction(PnDbInterferenceCheck*& check, const OxDbObjectId& id,
                                                           OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<PnDbInterferenceCheck>::openInTransaction(check, id, mode, openErased);
}

// Appends to the caller's list and then filters all of it. The answer is true when an id remains,
// even one that the caller had put there.
bool PnDbInterferenceCheck::collectInterferenceCheckIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db != nullptr) EvObjectRegistry::appendIds(db, desc(), ids);
  // Every entry of the list counts, also those the caller had put there.
  for (std::size_t i = ids.size(); i-- > 0;) {
    // Walking from the back keeps the index right: removing entry 2 of 4 shifts only entry 3,
    // which was already tested.
    const OxDbObjectId& id = ids[i];
    const OxDbObject* object = id.isValid() && id.stub() != nullptr ? id.stub()->object : nullptr;
    // An id without an object behind its stub is dropped just like an erased one.
    if (object == nullptr || object->isErased()) ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return !ids.empty();
}

bool PnDbInterferenceCheck::getAllInterferenceCheckNames(std::vector<EvRmCString>& names) {
  std::vector<OxDbObjectId> ids;
  // Called without a drawing, so the names come from the working drawing. False means that it has
  // no checks; a check that does not open is left out and the answer is still true.
  if (!collectInterferenceCheckIds(ids)) return false;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbInterferenceCheck> check(id, OxDb::kForRead);
    if (check) names.push_back(check->getName());
  }
  return true;
}

bool PnDbInterferenceCheck::isInterferenceCheckNameUnused(const EvRmCString& name) {
  std::vector<EvRmCString> names;
  // With no checks at all, each name is free. Otherwise a check's own present name counts as
  // taken, because the comparison does not leave out the asking check.
  if (!getAllInterferenceCheckNames(names)) return true;
  for (const EvRmCString& taken : names)
    if (taken == name) return false;
  return true;
}
