// PnDbInterference.cpp — an interference's operations, notices, refresh at command end, erase and listing.
#include "interference/PnDbInterference.h"

#include <optional>

#include "ev/EvObjectRegistry.h"
#include "ev/EvWriteUpgrade.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnResourceModule.h"
#include "frame/PnServiceLookup.h"
#include "interference/PnDbInterferenceCheck.h"
#include "interference/PnImpInterference.h"
#include "interference/PnInterferenceAttributeIds.h"
#include "interference/PnInterferenceLinkScope.h"
#include "interference/PnInterferenceSummary.h"
#include "interference/PnInterferenceWriteOpen.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbDxfFiler.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeExtents3d.h"
#include "parts/PnComClassId.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnNetworkUtils.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnTypedOpen.h"
#include "partslist/PnPartsListNode.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvNameTemplates.h"

// Keeps the clash of two parts as a drawing entity: the clash solid, the ids of both parts, and
// the id of the check that lists it. The data sits in an implementation object that the accessors
// reach through impForRead or impForWrite. linkToParts makes the entity a reactor of its parts;
// from then on a modified part queues a refresh, which onCommandEnded carries out, and an erased
// part erases the interference at once. Each erase or unerase passes through subErase, which keeps
// the check's list in step.
PN_DEFINE_DB_CLASS(PnDbInterference, PnDbGeo, L"PN_INTERFERENCE", PnProxy::kEntity, 25, 2047, 1202)

namespace {

using Imp = PnImpInterference;

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  // Runs during static initialisation, so the slot is filled without anyone calling into this
  // class. The returned bool only gives the initialiser a variable to set.
  pnFrameCallbacks().interferenceSchema = &PnDbInterference::registerAttributeSchema;
  return true;
}();

// The action a queued interference runs at the end of the command: its refresh.
constexpr int kRefreshAtCommandEnd = 0;


}  // namespace

PnDbInterference::PnDbInterference() { implementation(); }

PnImpObj* PnDbInterference::newImplementation() const { return new Imp; }

// --- Solid and parts. ------------------------------------------------------------------------

Oxad::ErrorStatus PnDbInterference::setSolid(std::unique_ptr<OxDb3dSolid> solid) {
  Oxad::ErrorStatus es = Oxad::eOk;
  // A null implementation means the object cannot be written now; es is passed along to receive
  // the reason, and nothing is changed. The other setters that return a status from impForWrite
  // work the same way.
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setSolid(std::move(solid));
  return Oxad::eOk;
}

// The caller owns the returned copy and may recolour or reshape it without touching the stored
// solid. Null means either that there is no solid or that the object could not be read.
std::unique_ptr<OxDb3dSolid> PnDbInterference::getSolid() const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr || imp->solid() == nullptr) return nullptr;
  auto copy = std::make_unique<OxDb3dSolid>();
  copy->copyFrom(*imp->solid());
  return copy;
}

bool PnDbInterference::usedAlternativeBodies() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->usedAlternativeBodies();
}

Oxad::ErrorStatus PnDbInterference::setUsedAlternativeBodies(bool used) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setUsedAlternativeBodies(used);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::setPartOneId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setPartOneId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::setPartTwoId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setPartTwoId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::getPartOneId(OxDbObjectId& id) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  id = imp->partOneId();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::getPartTwoId(OxDbObjectId& id) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  id = imp->partTwoId();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::getPartIds(std::vector<OxDbObjectId>& ids) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // The ids are appended, part one before part two, and what the vector already held stays. Two
  // entries are added even when a part id is null.
  ids.push_back(imp->partOneId());
  ids.push_back(imp->partTwoId());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::getPartNetworkIds(OxDbObjectId& networkOne, OxDbObjectId& networkTwo) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  // A part that does not open leaves its network id as the caller passed it, and the result is
  // still eOk, so callers should preset both ids to tell the cases apart.
  if (const PnOpenedObject<PnDbNetworkPart> part(imp->partOneId(), OxDb::kForRead); part) networkOne = part->getNetworkId();
  if (const PnOpenedObject<PnDbNetworkPart> part(imp->partTwoId(), OxDb::kForRead); part) networkTwo = part->getNetworkId();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::highlightSolid() {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  // Having no solid is not an error: nothing is highlighted and the answer is still eOk.
  if (imp->solid() != nullptr) imp->solid()->highlight(PnNetworkUtils::nullSubentPath());
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::setSolidColorIndex(std::int16_t colorIndex) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  if (imp->solid() != nullptr) imp->solid()->setColorIndex(colorIndex);
  return Oxad::eOk;
}

bool PnDbInterference::update() {
  Imp* imp = impForWrite<Imp>();
  // False covers both a refused write and a failed recalculation. onCommandEnded erases the
  // interference on false, which is why it secures write access before calling this.
  return imp != nullptr && imp->update();
}

Oxad::ErrorStatus PnDbInterference::linkToParts() {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  // A persistent reactor is stored by object id, and this object has one only once it belongs to a
  // database.
  if (!isDatabaseResident()) return Oxad::eNotInDatabase;
  // Adding a reactor modifies the part, which would send its modified notice back here. While this
  // scope lives, onNotification returns early and no refresh is queued.
  const PnInterferenceLinkScope linking;
  for (const OxDbObjectId& partId : {imp->partOneId(), imp->partTwoId()}) {
    // A part of another database is skipped, because the reactor id stored in it has to refer to
    // an object of its own drawing.
    if (!partId.isValid() || partId.database() != database()) continue;
    // The read opening spares an already linked part a needless write. It ends with this if
    // statement, so the part is closed again before it is opened for write below.
    if (const PnOpenedObject<OxDbObject> part(partId, OxDb::kForRead); !part || part->hasPersistentReactor(objectId()))
      continue;
    const PnOpenedObject<OxDbObject> part(partId, OxDb::kForWrite);
    if (part) part->addPersistentReactor(objectId());
  }
  return Oxad::eOk;
}

// --- Check, style, names. ----------------------------------------------------------------------

Oxad::ErrorStatus PnDbInterference::setInterferenceCheckId(const OxDbObjectId& id) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setCheckId(id);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::getInterferenceCheckId(OxDbObjectId& id) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  const OxDbObjectId stored = imp->checkId();
  // With no check stored, the caller's id is left untouched and the result is still eOk; a caller
  // that presets null can recognise the case.
  if (!stored.isNull()) id = stored;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::clearInterferenceCheckId() { return setInterferenceCheckId(OxDbObjectId::kNull); }

Oxad::ErrorStatus PnDbInterference::addToInterferenceCheck() {
  OxDbObjectId owner;
  if (const Oxad::ErrorStatus es = getInterferenceCheckId(owner); es != Oxad::eOk) return es;
  const PnInterferenceWriteOpen<PnDbInterferenceCheck> check(owner);
  // The interference must already carry the id of its check, since this method only reads it; if
  // the check does not open, its status is the answer.
  if (!check) return check.status();
  return check->addInterference(objectId());
}

bool PnDbInterference::eraseThroughCheck() {
  OxDbObjectId owner;
  if (getInterferenceCheckId(owner) != Oxad::eOk) return false;
  const PnInterferenceWriteOpen<PnDbInterferenceCheck> check(owner);
  // A check that does not open gives false too, and then nothing has been erased.
  return check && check->eraseInterference(objectId());
}

OxDbObjectId PnDbInterference::getStyleId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->styleId() : OxDbObjectId::kNull;
}

Oxad::ErrorStatus PnDbInterference::setStyleId(const OxDbObjectId& id) {
  // Write access is tested before the id, so an object that is not open for write reports that
  // status even when the id is null as well.
  if (const Oxad::ErrorStatus es = assertWriteEnabled(); es != Oxad::eOk) return es;
  if (id.isNull()) return Oxad::eNullObjectId;
  Imp* imp = impForWrite<Imp>();
  imp->setStyleId(id);
  // The style decides how the interference is displayed, so a new one calls for a redraw.
  recordGraphicsModified(true);
  return Oxad::eOk;
}

EvRmCString PnDbInterference::getName() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? EvRmCString(imp->name()) : EvRmCString();
}

Oxad::ErrorStatus PnDbInterference::setName(const EvRmCString& name) {
  Oxad::ErrorStatus es = Oxad::eOk;
  if (impForWrite<Imp>(&es) == nullptr) return es;
  // The search includes this interference's own stored name, so giving it the name it already has
  // is refused as a duplicate once it is among the live objects.
  if (!isNameUnused(name)) return Oxad::eDuplicateRecordName;
  impForWrite<Imp>()->setName(name);
  return Oxad::eOk;
}

bool PnDbInterference::isNameUnused(const EvRmCString& name) const {
  std::vector<OxDbObjectId> ids;
  if (!collectInterferenceIds(ids, database())) return true;
  for (const OxDbObjectId& id : ids) {
    // This interference's own name counts: its stored name is read without an opening.
    const Imp* imp = id == objectId() ? Imp::cast(implementation()) : nullptr;
    // setName gets here with this object open for write, when a second opening for read would fail
    // and its name would be passed over.
    if (imp != nullptr) {
      if (imp->name() == name) return false;
      continue;
    }
    // An interference that does not open is passed over, so its name does not count as taken.
    const PnOpenedObject<PnDbInterference> other(id, OxDb::kForRead);
    if (other && other->getName() == name) return false;
  }
  return true;
}

Oxad::ErrorStatus PnDbInterference::getDefaultName(EvRmCString& text) const {
  text = EvRmCString();
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  // An interference not yet in a drawing takes its template from the working database.
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  EvRmCString nameTemplate;
  // Without a template the text stays empty and the result is eOk, so callers have to test for an
  // empty name themselves.
  if (!PnvDrawingSettings::getString(db, kNameTemplateNode, PnInterferenceAttribute::kNameTemplate, nameTemplate))
    return Oxad::eOk;
  // Starting from the template means that the raw template becomes the name if the expansion
  // leaves its output alone.
  std::wstring expanded = nameTemplate;
  PnvNameTemplates::expand(db, nameTemplate, PnInterferenceAttribute::kNamingContext, this, expanded);
  text = EvRmCString(expanded);
  return Oxad::eOk;
}

EvRmCString PnDbInterference::getDescription() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? EvRmCString(imp->description()) : EvRmCString();
}

Oxad::ErrorStatus PnDbInterference::setDescription(const EvRmCString& text) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  if (imp == nullptr) return es;
  imp->setDescription(text);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::getSummaryText(EvRmCString& text) const {
  text = EvRmCString();
  if (const Oxad::ErrorStatus es = assertReadEnabled(); es != Oxad::eOk) return es;
  PnAttribute checkName = PnAttribute::forKind(PnAttribute::eString);
  checkName.setId(PnInterferenceAttribute::kCheckName);
  // The check's name is fetched as an attribute of this object; if that yields nothing, the
  // summary keeps its line for the check with an empty value.
  const std::wstring check = getAttribute(checkName, nullptr) != 0 ? std::wstring(checkName.text()) : std::wstring();
  text = EvRmCString(PnInterferenceSummary::line(kSummaryNameResource, getName()) + PnInterferenceSummary::line(kSummaryCheckResource, check) +
                     PnInterferenceSummary::line(kSummaryEntityResource, isA()->name()) +
                     PnInterferenceSummary::line(kSummaryDescriptionResource, getDescription()));
  return Oxad::eOk;
}

OxDbObjectId PnDbInterference::getSettingsNodeId() const {
  OxDbDatabase* db = database() ? database() : oxdbHostApplicationServices()->workingDatabase();
  return PnvDrawingSettings::nodeId(db, kSettingsNode, false);
}

void PnDbInterference::collectReferences(EvReferenceCollector& collector) const {
  if (const Imp* imp = impForRead<Imp>()) imp->collectReferences(collector);
}

// --- The class's objects. ------------------------------------------------------------------------

bool PnDbInterference::collectInterferenceIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  // Gathered in a separate vector, so ids the caller already had are kept whatever liveIds does
  // with its output.
  std::vector<OxDbObjectId> found;
  const bool any = EvObjectRegistry::liveIds(desc(), found, db);
  ids.insert(ids.end(), found.begin(), found.end());
  return any;
}

Oxad::ErrorStatus PnDbInterference::open(PnDbInterference*& interference, const OxDbObjectId& id, OxDb::OpenMode mode,
                                         bool openErased) {
  return PnTypedOpen<PnDbInterference>::open(interference, id, mode, openErased);
}

Oxad::ErrorStatus PnDbInterference::openInTransaction(PnDbInterference*& interference, const OxDbObjectId& id,
                                                      OxDb::OpenMode mode, bool openErased) {
  return PnTypedOpen<PnDbInterference>::openInTransaction(interference, id, mode, openErased);
}

// --- Host and framework operations. ---------------------------------------------------------------

Oxad::ErrorStatus PnDbInterference::subGetClassID(WinGuid& classId) const {
  // Shared by all interferences and kept between calls, so a class id once found can be used
  // again.
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdResource, cached, classId);
}

Oxad::ErrorStatus PnDbInterference::deepClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  // Reports success without producing a clone, so copying a selection goes on and simply leaves
  // the interference out. wblockClone does the same.
  clone = nullptr;
  return Oxad::eOk;
}

Oxad::ErrorStatus PnDbInterference::wblockClone(OxDbObject*, OxDbObject*& clone, OxDbIdMapping&, bool) const {
  clone = nullptr;
  return Oxad::eOk;
}

void PnDbInterference::list() const {
  PnDbGeo::list();
  if (assertReadEnabled() != Oxad::eOk) return;
  EvRmCString summary;
  getSummaryText(summary);
  PnInterferenceSummary::print(summary);
}

// The matrix is ignored but eOk is returned, so moving or rotating the entity succeeds without
// shifting the solid away from where the parts clash.
Oxad::ErrorStatus PnDbInterference::transformBy(const OxGeMatrix3d&) { return Oxad::eOk; }

Oxad::ErrorStatus PnDbInterference::getGeomExtents(OxGeExtents3d& extents) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  if (imp == nullptr) return es;
  return imp->getSolidExtents(extents);
}

Oxad::ErrorStatus PnDbInterference::onNotification(const OxDbObject* sender, int kind) {
  if (PnInterferenceLinkScope::active() || sender == nullptr) return Oxad::eOk;
  if (kind == kPartErased) {
    // Read directly instead of through impForRead, because a notice can arrive while this object
    // is not open.
    const Imp* imp = Imp::cast(implementation());
    const OxDbObjectId senderId = sender->objectId();
    if (PnDbNetworkPart::cast(sender) == nullptr || imp == nullptr ||
        (senderId != imp->partOneId() && senderId != imp->partTwoId()))
      return Oxad::eOk;
    // Erasing needs write access, which the sender of the notice has not arranged. If the upgrade
    // fails, the notice is dropped and eOk returned.
    EvWriteUpgrade self(*this);
    if (self.status() != Oxad::eOk) return Oxad::eOk;
    // When both parts are erased, a second notice can find the interference already gone.
    if (!isErased()) erase();
    return self.downgrade();
  }
  // Only queued, not recalculated here: the part may change several times within one command. The
  // action comes back through doAttributeAction, which calls onCommandEnded.
  if (kind == kPartModified)
    if (PnBaseServices* services = getBaseServices()) services->queueAction(objectId(), kRefreshAtCommandEnd);
  return Oxad::eOk;
}

void PnDbInterference::modified(const OxDbObject* object) {
  // An erase closes the part as modified too; the erase notice is the one that counts.
  if (object != nullptr && !object->isErased()) onNotification(object, kPartModified);
}

void PnDbInterference::erased(const OxDbObject* object, bool erasing) {
  // Unerasing a part is ignored, so it does not bring the interference back by this route.
  if (erasing) onNotification(object, kPartErased);
}

void PnDbInterference::doAttributeAction(int action) {
  PnAttributeBinBase::doAttributeAction(action);
  if (action == kRefreshAtCommandEnd) onCommandEnded();
}

Oxad::ErrorStatus PnDbInterference::onCommandEnded() {
  // The interference may have been erased after its refresh was queued, for instance because a
  // part was erased later in the same command.
  if (isErased()) return Oxad::eOk;
  EvWriteUpgrade self(*this);
  if (self.status() != Oxad::eOk) return self.status();
  // If update fails, the interference does not stay behind with an outdated solid: it is erased,
  // and subErase then takes it off its check's list.
  if (update()) recordGraphicsModified(true);
  else erase();
  return self.downgrade();
}

Oxad::ErrorStatus PnDbInterference::subErase(bool erasing) {
  // The owner is read before the base class changes the erased state, and without asking for read
  // access.
  const Imp* imp = Imp::cast(implementation());
  const OxDbObjectId owner = imp != nullptr ? imp->checkId() : OxDbObjectId::kNull;
  // Without a valid check there is no list to keep; the erase itself runs all the same.
  if (owner.isValid()) {
    const PnInterferenceWriteOpen<PnDbInterferenceCheck> check(owner);
    if (check && !check->isErased()) {
      // Erasing takes the id off the list and marks the check out of date. Unerasing puts the id
      // back but leaves that mark as it stands.
      if (erasing) {
        check->removeInterference(objectId());
        check->setOutOfDate(true);
      } else {
        check->addInterference(objectId());
      }
    }
  }
  return PnDbGeo::subErase(erasing);
}

Oxad::ErrorStatus PnDbInterference::dxfOutFields(OxDbDxfFiler* filer) const {
  // The base class's output is passed as a callback, so zexOut decides when it runs. No fields of
  // this class are written here, and dxfInFields has to pass the same class name when reading.
  return PnPartsListNode::zexOut(filer, [&] { return PnDbGeo::dxfOutFields(filer); }, kClassName);
}

Oxad::ErrorStatus PnDbInterference::dxfInFields(OxDbDxfFiler* filer) {
  return PnPartsListNode::zexIn(filer, [&] { return PnDbGeo::dxfInFields(filer); }, kClassName);
}
