// PnNetworkServicesImp.cpp — creating, publishing and withdrawing the network services.
#include "frame/PnNetworkServicesImp.h"

#include "ev/EvDelegate.h"
#include "ev/EvIdCheck.h"
#include "ev/EvOwnerChain.h"
#include "frame/PnFrameCallbacks.h"
#include "frame/PnNetworkAppNames.h"
#include "frame/PnNetworkEventReactor.h"
#include "frame/PnPipeNetworkSettings.h"
#include "frame/PnServiceImpIniter.h"
#include "frame/PnServiceKeys.h"
#include "frame/PnServiceLookup.h"
#include "land/PnLandDrawingDelegate.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxRxClass.h"
#include "ox/OxRxDictionary.h"
#include "ox/OxRxDynamicLinker.h"
#include "ox/OxRxSystem.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbTreeNode.h"
#include "pnv/PnvAttributeKinds.h"

namespace {

// The initializer exists from static initialization on, before the host's first message.
[[maybe_unused]] const PnServiceImpIniter<PnNetworkServicesImp>& g_initializer =
    boost::serialization::singleton<PnServiceImpIniter<PnNetworkServicesImp>>::get_const_instance();

// The settings attribute by which drawings of older versions name their part property
// mappings object, which then lives in the named objects dictionary.
constexpr std::uint32_t kLegacyPropertyMappings = 0x1005C18F;

// Undo recording of a drawing off for the length of a scope, then as it was.
class UndoRecordingOff {
public:
  explicit UndoRecordingOff(OxDbDatabase* db) : m_db(db), m_wasRecording(db->disableUndoRecording(true)) {}
  ~UndoRecordingOff() { m_db->disableUndoRecording(!m_wasRecording); }
  UndoRecordingOff(const UndoRecordingOff&) = delete;
  UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
  OxDbDatabase* m_db;
  bool m_wasRecording;
};

// An in-memory copy of the mappings object, added as the last child of the node; null when
// the object does not open as one or the node refuses it.
OxDbObjectId copyUnderNode(const OxDbObjectId& oldId, const OxDbObjectId& nodeId, const OxRxClass* mappingsClass) {
  PnDbTreeNode* old = nullptr;
  if (oxdbOpenObject(old, oldId, OxDb::kForRead) != Oxad::eOk) return {};
  PnDbTreeNode* copy = old->isKindOf(mappingsClass) ? PnDbTreeNode::cast(old->clone()) : nullptr;
  old->close();
  if (copy == nullptr) return {};
  if (!copy->isKindOf(mappingsClass)) {
    delete copy;
    return {};
  }
  PnDbTreeNode* node = nullptr;
  OxDbObjectId copyId;
  if (oxdbOpenObject(node, nodeId, OxDb::kForWrite) == Oxad::eOk) {
    node->addChild(copyId, copy);
    node->close();
  }
  if (copyId.isNull()) {
    delete copy;
    return {};
  }
  PnDbTreeNode* placed = nullptr;
  if (oxdbOpenObject(placed, copyId, OxDb::kForWrite) == Oxad::eOk) {
    placed->prepareCopy();
    placed->close();
  }
  return copyId;
}

}  // namespace

PnServiceImpIniterBase& networkServicesInitializer() {
  return boost::serialization::singleton<PnServiceImpIniter<PnNetworkServicesImp>>::get_mutable_instance();
}

PnNetworkServicesImp::PnNetworkServicesImp() : m_eventReactor(new PnNetworkEventReactor) {
  const Oxad::ErrorStatus es =
      EvDelegates::registerApplication(kPnNetworkAppName, PnLandDrawingDelegate::delegateClass());
  if (es == Oxad::eOk)
    m_delegate = EvDelegates::delegateFor(kPnNetworkAppName);
  else
    EvStatusReport::report(es);
}

PnNetworkServicesImp::~PnNetworkServicesImp() {
  delete m_eventReactor;
  m_eventReactor = nullptr;
  if (m_delegate != nullptr) EvDelegates::release(kPnNetworkAppName);
  m_delegate = nullptr;
}

EvDrawingRecord* PnNetworkServicesImp::getDrawingRecord(OxDbDatabase* db) {
  return m_delegate ? m_delegate->drawingRecord(db) : nullptr;
}

void PnNetworkServicesImp::notifyDelegate(OxDbDatabase* db) {
  if (m_delegate) m_delegate->notify(db);
}

void PnNetworkServicesImp::cleanUpDrawing(OxDbDatabase* db) {
  if (db == nullptr) return;
  const UndoRecordingOff undo(db);
  OxDbObjectId settingsId;
  getPipeNetworkSettingsId(settingsId, db);
  if (!settingsId.isValid() || evCheckObjectId(settingsId, PnDbTreeNode::desc()) != Oxad::eOk) return;
  PnAttribute attribute(kLegacyPropertyMappings);
  {
    PnDbTreeNode* settings = nullptr;
    if (oxdbOpenObject(settings, settingsId, OxDb::kForRead) != Oxad::eOk) return;
    const int answered = settings->getAttribute(attribute, nullptr);
    settings->close();
    if (answered == 0) return;
  }
  const OxDbObjectId oldId = attribute.objectIdValue();
  const OxRxClass* mappingsClass = oxrxFindOxRxClass(L"PnDbPartPropertyMappings");
  if (!oldId.isValid() || evCheckObjectId(oldId, nullptr) != Oxad::eOk || mappingsClass == nullptr) return;
  const auto findMappings = pnFrameCallbacks().findMappingsId;
  const OxDbObjectId mappingsNodeId = findMappings ? findMappings(settingsId, true) : OxDbObjectId();
  if (mappingsNodeId.isNull() || evLiesUnderNode(oldId, mappingsNodeId)) return;

  const OxDbObjectId copyId = copyUnderNode(oldId, mappingsNodeId, mappingsClass);
  if (copyId.isNull()) return;
  if (pnvIsObjectIdKind(attribute.kind())) attribute.setObjectIdValue(copyId);
  PnDbTreeNode* settings = nullptr;
  if (oxdbOpenObject(settings, settingsId, OxDb::kForWrite) == Oxad::eOk) {
    settings->setAttribute(attribute, nullptr);
    settings->close();
  }
  // The old object goes only once nothing in the named objects dictionary names it.
  OxDbDictionary* named = nullptr;
  if (oxdbOpenObject(named, db->namedObjectsDictionaryId(), OxDb::kForWrite) != Oxad::eOk) return;
  const bool removed = named->remove(oldId) == Oxad::eOk;
  named->close();
  if (!removed) return;
  OxDbObject* old = nullptr;
  if (oxdbOpenObject(old, oldId, OxDb::kForWrite) != Oxad::eOk) return;
  if (old->isKindOf(mappingsClass)) old->erase();
  old->close();
}

void PnNetworkServicesImp::registerService() {
  OxRxDynamicLinker* linker = oxrxDynamicLinker();
  if (linker == nullptr) return;
  linker->registerService(networkServicesTypeName(), this);
  addDependency();
}

bool PnNetworkServicesImp::unregisterService() {
  PnNetworkServices* published = getNetworkServices();
  if (published == nullptr) return false;
  published->removeDependency();
  // Looked up again, quietly: a missing dictionary only means there is nothing to take out.
  auto* services = OxRxDictionary::cast(oxrxSysRegistry()->at(OX_SERVICE_DICTIONARY));
  if (services == nullptr) return false;
  return services->remove(networkServicesTypeName()) != nullptr;
}
