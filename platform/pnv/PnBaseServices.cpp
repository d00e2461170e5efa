// PnBaseServices.cpp — the base services: the numbered actions run when a command ends.
#include "pnv/PnBaseServices.h"

#include <algorithm>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbObject.h"
#include "ox/OxEditor.h"
#include "ox/OxRxClass.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnvRuntimeStateContainer.h"

// Collects what objects report while a command runs and settles part of it when the command ends.
// Queues are vectors in posting order; a command end drops the events and relation notices and
// then runs the queued actions, while deferred registrations, refresh requests and both update
// queues are left as they are. Actions, events, registrations, notices, refreshes and per-drawing
// states pass through watch, which puts one reactor on the database, and that reactor's goodbye
// removes what they hold for the drawing.
OX_DEFINE_MEMBERS(PnBaseServices, OxRxService)

PnBaseServices::PnBaseServices() : m_commandEnd(*this), m_databaseEnd(*this) {
  // The editor is given the address of a member, so the destructor must take the reactor off
  // before that member goes.
  oxedEditor()->addReactor(&m_commandEnd);
}

PnBaseServices::~PnBaseServices() {
  oxedEditor()->removeReactor(&m_commandEnd);
  // goodbye takes a destroyed database out of m_watched, so the loop reaches only those that have
  // not said goodbye.
  for (const OxDbDatabase* db : m_watched) const_cast<OxDbDatabase*>(db)->removeReactor(&m_databaseEnd);
}

// Sweeps each container that is filled after a watch call, so a new one of that sort needs its own
// line here. Leaving m_watched matters as well: a later database at the same address would
// otherwise pass for watched and get no reactor.
void PnBaseServices::DatabaseEndReactor::goodbye(const OxDbDatabase* db) {
  std::erase_if(m_owner.m_actions, [db](const auto& entry) { return entry.first.database() == db; });
  std::erase_if(m_owner.m_events, [db](const auto& entry) { return entry.first.database() == db; });
  std::erase_if(m_owner.m_deferred, [db](const auto& entry) { return entry.first.database() == db; });
  std::erase_if(m_owner.m_relationChanges, [db](const OxDbObjectId& id) { return id.database() == db; });
  std::erase_if(m_owner.m_refreshes, [db](const auto& entry) { return entry.first.database() == db; });
  m_owner.m_states.erase(db);
  m_owner.m_drawingStates.erase(db);
  m_owner.m_watched.erase(db);
}

void PnBaseServices::watch(OxDbDatabase* db) {
  // insert reports true only for a database not yet in the set, so the reactor is added once
  // however often this is called.
  if (m_watched.insert(db).second) db->addReactor(&m_databaseEnd);
}

void PnBaseServices::registerForDeferredProcessing(const OxDbObjectId& objectId, int kind) {
  OxDbDatabase* db = objectId.database();
  if (db == nullptr) return;
  watch(db);
  m_deferred.emplace_back(objectId, kind);
}

PnvRuntimeStateContainer* PnBaseServices::runtimeStateContainer(OxDbDatabase* db) {
  if (db == nullptr) return nullptr;
  watch(db);
  // The first request makes an empty slot that is filled just below. The slot keeps ownership: the
  // returned pointer is good until goodbye or dropRuntimeStates.
  std::unique_ptr<PnvRuntimeStateContainer>& container = m_states[db];
  if (!container) container = std::make_unique<PnvRuntimeStateContainer>();
  return container.get();
}

void PnBaseServices::dropRuntimeStates() { m_states.clear(); }

void PnBaseServices::queueAction(const OxDbObjectId& objectId, int action) {
  OxDbDatabase* db = objectId.database();
  if (db == nullptr) return;
  watch(db);
  const std::pair<OxDbObjectId, int> entry(objectId, action);
  // Object and number are compared together: 3 and 5 can both wait for one object, while a second
  // 3 is dropped and the first keeps its place.
  if (std::find(m_actions.begin(), m_actions.end(), entry) == m_actions.end()) m_actions.push_back(entry);
}

bool PnBaseServices::isActionQueued(const OxDbObjectId& objectId, int action) const {
  return std::find(m_actions.begin(), m_actions.end(), std::pair(objectId, action)) != m_actions.end();
}

void PnBaseServices::postObjectEvent(const OxDbObjectId& objectId, int code) {
  OxDbDatabase* db = objectId.database();
  if (db == nullptr) return;
  // Counted ahead of the duplicate test: three posts of one pair raise the count by 3 and leave
  // one pending event.
  ++m_eventPosts;
  watch(db);
  const std::pair<OxDbObjectId, int> entry(objectId, code);
  if (std::find(m_events.begin(), m_events.end(), entry) == m_events.end()) m_events.push_back(entry);
}

bool PnBaseServices::isObjectEventPending(const OxDbObjectId& objectId, int code) const {
  return std::find(m_events.begin(), m_events.end(), std::pair(objectId, code)) != m_events.end();
}

void PnBaseServices::relationsChanged(const OxDbObjectId& objectId) {
  OxDbDatabase* db = objectId.database();
  if (db == nullptr) return;
  watch(db);
  if (std::find(m_relationChanges.begin(), m_relationChanges.end(), objectId) == m_relationChanges.end())
    m_relationChanges.push_back(objectId);
}

void PnBaseServices::runQueuedActions() {
  // The events and relation notices of the command are dealt with once it is over.
  m_events.clear();
  m_relationChanges.clear();
  // The list is moved out because an action may call queueAction, and a vector that grows while it
  // is walked loses its iterators. The clear that follows gives the moved-from vector a defined,
  // empty state.
  const std::vector<std::pair<OxDbObjectId, int>> actions = std::move(m_actions);
  m_actions.clear();
  for (const auto& [id, action] : actions) {
    OxDbObject* object = nullptr;
    if (oxdbOpenObject(object, id, OxDb::kForWrite) != Oxad::eOk) continue;
    if (IPnAttributeBin* bin = IPnAttributeBin::of(object)) bin->doAttributeAction(action);
    object->close();
  }
}

void PnBaseServices::requestRefresh(const OxDbObjectId& objectId, bool withDependents) {
  if (objectId.isNull()) return;
  if (OxDbDatabase* db = objectId.database()) watch(db);
  // Repeats are not merged, and a command end does not empty this list; clearRefreshRequests does.
  m_refreshes.emplace_back(objectId, withDependents);
}

int PnBaseServices::drawingState(const OxDbDatabase* db) const {
  const auto found = m_drawingStates.find(db);
  return found != m_drawingStates.end() ? found->second : 0;
}

void PnBaseServices::setDrawingState(const OxDbDatabase* db, int state) {
  if (db == nullptr) return;
  watch(const_cast<OxDbDatabase*>(db));
  // Replaces the whole value. To raise 32 beside a state of 1, a caller passes 33.
  m_drawingStates[db] = state;
}

// --- Deferred updates -----------------------------------------------------------------

void PnBaseServices::setCollectingUpdates(const OxDbDatabase* db, bool collecting) {
  if (collecting) m_collecting.insert(db);
  else m_collecting.erase(db);
}

bool PnBaseServices::isCollectingUpdates(const OxDbDatabase* db) const { return m_collecting.count(db) != 0; }

bool PnBaseServices::isUpdatePending(const OxDbObjectId& objectId) const {
  return std::find(m_pendingUpdates.begin(), m_pendingUpdates.end(), objectId) != m_pendingUpdates.end();
}

int PnBaseServices::addPendingUpdate(const OxDbObjectId& objectId, int) {
  if (objectId.isNull()) return 0;
  if (!isCollectingUpdates(objectId.database()) && !m_takesPendingUpdates) return 0;
  // An id that is already waiting also answers 1, so its object does not update itself on top of
  // the pending update.
  if (!isUpdatePending(objectId)) m_pendingUpdates.push_back(objectId);
  return 1;
}

int PnBaseServices::addDeferredUpdate(const OxDbObjectId& objectId, int) {
  if (objectId.isNull()) return 0;
  if (std::find(m_deferredUpdates.begin(), m_deferredUpdates.end(), objectId) == m_deferredUpdates.end())
    m_deferredUpdates.push_back(objectId);
  return 1;
}
