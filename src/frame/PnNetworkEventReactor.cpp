// PnNetworkEventReactor.cpp — what the module does when a drawing is opened, saved, inserted or copied.
#include "frame/PnNetworkEventReactor.h"

#include <unordered_set>
#include <vector>

#include "ev/EvDelegate.h"
#include "ev/EvDrawingTracker.h"
#include "ev/EvInsertFixUp.h"
#include "frame/PnCloneNaming.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkPartClasses.h"
#include "frame/PnNetworkServices.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandDrawingDelegate.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbIdMapping.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbUndoSuspension.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxEvent.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnvNameTemplates.h"
#include "pnv/PnvReferenceState.h"

PN_DEFINE_PLAIN_CLASS(PnNetworkEventReactor, OxRxEventReactor)

namespace {

constexpr int kPipeDomain = 1;
constexpr int kStructureDomain = 2;

// The classes of the higher subsystems, by the names they are registered with.
const OxRxClass* classNamed(const wchar_t* name) { return oxrxFindOxRxClass(name); }

const OxDbObject* objectOf(const OxDbObjectId& id) { return id.stub() ? id.stub()->object : nullptr; }

// Whether the id names an object of the class (derived ones included) or a proxy that may
// stand for one; the slots open it with their own class test.
bool isOfClassOrProxy(const OxDbObjectId& id, const OxRxClass* cls) {
  const OxDbObject* object = objectOf(id);
  return object != nullptr && cls != nullptr && (object->isProxy() || object->isKindOf(cls));
}

// Whether the id opens for read as an object of the class (no proxy).
bool opensAs(const OxDbObjectId& id, const OxRxClass* cls) {
  if (cls == nullptr) return false;
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) return false;
  const bool is = !object->isProxy() && object->isKindOf(cls);
  object->close();
  return is;
}

// The object's name as its bin answers it, and the name expanded as a template of `kind`
// for it (the name itself when the expansion fails).
struct NameOf {
  std::wstring name;
  std::wstring expanded;
};
NameOf readAndExpandName(const OxDbObjectId& id, const std::wstring& name, int kind) {
  NameOf result{name, name};
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) return result;
  PnvNameTemplates::expand(id.database(), name, kind, IPnAttributeBin::of(object), result.expanded);
  object->close();
  return result;
}

std::wstring nameOf(const OxDbObjectId& id) {
  std::wstring name;
  OxDbObject* object = nullptr;
  if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) return name;
  IPnAttributeBin::readName(object, name);
  object->close();
  return name;
}

// Suspends undo recording of one object for the length of a scope.
class UndoSuspension {
public:
  explicit UndoSuspension(const OxDbObjectId& id) : m_id(id) { m_wasRecording = set(true); }
  ~UndoSuspension() { set(!m_wasRecording); }
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;

private:
  bool set(bool suspend) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, m_id, OxDb::kForRead) != Oxad::eOk) return true;
    const bool was = oxdbSuspendUndoRecording(*object, suspend);
    object->close();
    return was;
  }
  OxDbObjectId m_id;
  bool m_wasRecording = true;
};

// Erases the definitions no part uses. When the slot is empty or some part does not open,
// which definitions are used is not known, and nothing is erased.
void eraseUnusedDefinitions(const EvDrawingTracker& tracker) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  const OxRxClass* definitionClass = classNamed(L"PnDbNetworkPartDef");
  if (slots.getPartDefId == nullptr || definitionClass == nullptr) return;
  std::vector<OxDbObjectId> parts;
  std::vector<OxDbObjectId> definitions;
  tracker.idsOfClass(classNamed(L"PnDbNetworkPartBase"), parts);
  tracker.idsOfExactClass(definitionClass, definitions);
  if (definitions.empty()) return;
  std::unordered_set<OxDbObjectId> used;
  used.reserve(parts.size());
  for (const OxDbObjectId& part : parts) {
    OxDbObjectId definition;
    if (!slots.getPartDefId(part, definition)) return;
    used.insert(definition);
  }
  for (const OxDbObjectId& definition : definitions) {
    if (used.count(definition) != 0) continue;
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, definition, OxDb::kForWrite) != Oxad::eOk) continue;
    if (!object->isProxy() && object->isKindOf(definitionClass)) object->erase();
    object->close();
  }
}

// Whether another network of the drawing, placed in a layout, bears the name.
bool isNetworkNameTaken(OxDbDatabase* db, const OxDbObjectId& self, const std::wstring& name) {
  std::vector<OxDbObjectId> networks;
  if (db != nullptr) db->appendObjectIdsOfClass(networkClass(), networks);
  for (const OxDbObjectId& id : networks)
    if (id != self && nameOf(id) == name && PnNetworkUtils::isPlacedInLayout(id)) return true;
  return false;
}

void renameClonedNetwork(const OxDbObjectId& clone) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  OxDbDatabase* db = clone.database();
  const UndoSuspension undo(clone);
  const std::wstring name = PnCloneNaming::freeName(
      nameOf(clone),
      [&](const std::wstring& current) {
        return readAndExpandName(clone, current, PnvNameTemplates::kNetworkKind).expanded;
      },
      [&](const std::wstring& candidate) { return isNetworkNameTaken(db, clone, candidate); },
      [&] { return PnvNameTemplates::nextCounterText(db, PnvNameTemplates::kNetworkKind); });
  if (slots.setName != nullptr) slots.setName(clone, name);
}

// A cloned part's new name: its name expanded as a template, unless another part placed
// in a layout bears that; then the name before expansion with the next counter text.
void renameClonedPart(const OxDbObjectId& clone, int domain) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  if (slots.setName == nullptr) return;
  OxDbDatabase* db = clone.database();
  const int kind = domain == kStructureDomain ? PnvNameTemplates::kStructureKind : PnvNameTemplates::kPipeKind;
  const NameOf name = readAndExpandName(clone, nameOf(clone), kind);
  std::vector<OxDbObjectId> named;
  PnNetworkUtils::findPartsNamed(db, name.expanded, named);
  bool taken = false;
  for (const OxDbObjectId& id : named)
    if (id != clone && PnNetworkUtils::isPlacedInLayout(id)) taken = true;
  slots.setName(clone, taken ? name.name + L" (" + PnvNameTemplates::nextCounterText(db, kind) + L")" : name.expanded);
}

void relinkClonedPart(const OxDbIdMapping& map, const OxDbObjectId& source, const OxDbObjectId& clone) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  const UndoSuspension undo(clone);
  const int slotCount = slots.getConnectionCount ? slots.getConnectionCount(clone) : 0;
  for (int slot = 1; slot <= slotCount; ++slot)
    if (slots.isSlotLinkMutual && slots.replaceSlotConnector && !slots.isSlotLinkMutual(clone, slot))
      slots.replaceSlotConnector(clone, slot);
  const int domain = slots.getDomain ? slots.getDomain(clone) : 0;
  // A copy within the drawing stays in its source's network.
  if (map.deepCloneContext() == OxDb::kDcCopy && slots.getNetworkId && slots.setNetworkId &&
      opensAs(source, classNamed(L"PnDbNetworkPart"))) {
    const OxDbObjectId network = slots.getNetworkId(source);
    if (opensAs(network, networkClass()) && slots.setNetworkId(clone, network) == Oxad::eOk) {
      if (domain == kPipeDomain && slots.addPipeToNetwork) slots.addPipeToNetwork(clone);
      if (domain == kStructureDomain && slots.addStructureToNetwork) slots.addStructureToNetwork(clone);
    }
  }
  renameClonedPart(clone, domain);
  if (domain == kStructureDomain && slots.attachStructureReactor) slots.attachStructureReactor(clone);
  if (domain == kPipeDomain && slots.attachPipeReactor) slots.attachPipeReactor(clone);
  if (slots.clearProfileViewPartIds) slots.clearProfileViewPartIds(clone);
}

}  // namespace

PnNetworkEventReactor::PnNetworkEventReactor() {
  if (OxRxEvent* events = oxrxEvent()) events->addReactor(this);
}

PnNetworkEventReactor::~PnNetworkEventReactor() {
  if (OxRxEvent* events = oxrxEvent()) events->removeReactor(this);
}

void PnNetworkEventReactor::purgeUnusedPartDefinitions(OxDbDatabase* db) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  if (db != nullptr && EvDrawingTrackers::manager() != nullptr) {
    if (const EvDrawingTracker* tracker = EvDrawingTrackers::find(db)) eraseUnusedDefinitions(*tracker);
    if (slots.getCatalogDefId && slots.syncWithCatalog) {
      const OxDbObjectId catalogDefinition = slots.getCatalogDefId(db, false);
      if (!catalogDefinition.isNull()) slots.syncWithCatalog(catalogDefinition);
    }
  }
  if (PnvReferenceState::state() != PnvReferenceState::kStamping) return;
  const EvDrawingBracket bracket(db);
  if (slots.storeNetworkFingerprints) slots.storeNetworkFingerprints(db);
}

void PnNetworkEventReactor::openNetworkPartsOfDrawing(OxDbDatabase* db) {
  const PnFrameCallbacks& slots = pnFrameCallbacks();
  // The drawing that was opened, which need not be the working one.
  if (slots.notifyProfileNetworkParts) slots.notifyProfileNetworkParts(db);
  PnNetworkServices* services = getNetworkServices();
  if (services == nullptr) return;
  if (const EvDrawingRecord* record = services->getDrawingRecord(db)) {
    const std::set<OxDbObjectId> ids = PnLandDrawingDelegate::recordIds(record);
    if (!ids.empty()) {
      const EvDrawingBracket bracket(db);
      // The old-body repair reads the record itself, so it runs before the record goes.
      if (slots.repairOldStructureBodies) slots.repairOldStructureBodies(db);
      const OxRxClass* pipeClass = networkPartClassForCode(kPnPipeClassCode);
      const OxRxClass* structureClass = networkPartClassForCode(kPnStructureClassCode);
      if (slots.convertLegacyItems)
        for (const OxDbObjectId& id : ids)
          if (isOfClassOrProxy(id, pipeClass)) slots.convertLegacyItems(id);
      if (slots.createQueuedLabels)
        for (const OxDbObjectId& id : ids)
          if (isOfClassOrProxy(id, structureClass)) slots.createQueuedLabels(id);
      if (slots.updateProfileNetworkPartsOnEvent) slots.updateProfileNetworkPartsOnEvent(ids);
      if (slots.updateSectionPipeNetworksOnEvent) slots.updateSectionPipeNetworksOnEvent(ids);
      PnLandDrawingDelegate::releaseRecord(record);
    }
  }
  if (slots.upgradeAllRuleSets) slots.upgradeAllRuleSets(db);
  services->cleanUpDrawing(db);
}

void PnNetworkEventReactor::onInsert(OxDbDatabase* db, OxDbIdMapping& map) {
  EvInsertFixUp::fixUp(OxDbBlockTableRecord::desc(), map, 0, db);
}

void PnNetworkEventReactor::relinkClonedParts(OxDbIdMapping& map) {
  const OxRxClass* partClass = classNamed(L"PnDbNetworkPart");
  // The pairs are copied: the passes below may add objects (connectors) to the drawing.
  const std::vector<OxDbIdPair> pairs = map.pairs();
  for (const OxDbIdPair& pair : pairs) {
    // A pair whose value is an object the target had already names no copy.
    if (!pair.isCloned()) continue;
    if (opensAs(pair.value(), partClass))
      relinkClonedPart(map, pair.key(), pair.value());
    else if (opensAs(pair.value(), networkClass()))
      renameClonedNetwork(pair.value());
  }
}
