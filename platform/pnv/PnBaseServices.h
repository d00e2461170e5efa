// PnBaseServices.h — the family base module's services object.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObjectId.h"
#include "ox/OxEdEditorReactor.h"
#include "ox/OxRxService.h"

class PnvRuntimeStateContainer;

// Published by the base module when it loads, in the service dictionary under the key of
// its type name (OxRxPublishedService<PnBaseServices>); modules of the family depend on it.
//
// It keeps the numbered actions that objects queue for themselves while a command runs
// (a part whose reference surface changed revalidates its rules once the change is
// done): when a command ends (or is cancelled or fails) each queued object is opened for
// write and its attribute bin's doAttributeAction runs with the number, in queue order.
// One object queues a number at most once per command; objects that no longer open are
// skipped, and the actions of a drawing that goes away are dropped with it.
//
// Object events: modules post (object, code) when an object changed in a way the base
// module follows up (codes of their own: a part modified, about to be transformed, ...).
// An event is kept, once per object and code, until the command ends; the pending events
// are what the base module's update works from.
class PnBaseServices : public OxRxService {
  OX_DECLARE_MEMBERS(PnBaseServices)
public:
  PnBaseServices();
  ~PnBaseServices() override;

  // Whether VBA can be used now: never here, no VBA runs in this host.
  bool canUseVba() const { return false; }

  void queueAction(const OxDbObjectId& objectId, int action);
  std::size_t pendingActionCount() const { return m_actions.size(); }
  bool isActionQueued(const OxDbObjectId& objectId, int action) const;
  // Runs and forgets what is queued; actions queued while they run wait for the next end.
  void runQueuedActions();

  // Posts an object event; a null id posts nothing.
  void postObjectEvent(const OxDbObjectId& objectId, int code);
  // The events pending since the last command end, in posting order.
  const std::vector<std::pair<OxDbObjectId, int>>& pendingObjectEvents() const { return m_events; }
  bool isObjectEventPending(const OxDbObjectId& objectId, int code) const;
  // Every post since the services were made (repeats included).
  std::size_t objectEventPostCount() const { return m_eventPosts; }

  // Objects that collect changes of their dependents register themselves here for the
  // base services' deferred processing (with a kind number); each registration is kept
  // in order, also a repeated one.
  void registerForDeferredProcessing(const OxDbObjectId& objectId, int kind);
  const std::vector<std::pair<OxDbObjectId, int>>& deferredRegistrations() const { return m_deferred; }

  // Relation notices: an object that was related to another, or no longer is, hands its
  // id over (once per command); the base module brings what it keeps of the object's
  // relations up to date from them. Kept until the command ends; a null id posts nothing.
  void relationsChanged(const OxDbObjectId& objectId);
  const std::vector<OxDbObjectId>& pendingRelationChanges() const { return m_relationChanges; }

  // Refresh requests: an object whose look depends on another object that changed (a
  // structure drawn with a style whose symbol block was edited) asks to be drawn anew; the
  // flag asks for its dependents too. Requests are kept in order until taken.
  void requestRefresh(const OxDbObjectId& objectId, bool withDependents);
  const std::vector<std::pair<OxDbObjectId, bool>>& refreshRequests() const { return m_refreshes; }
  void clearRefreshRequests() { m_refreshes.clear(); }

  // The drawing's container of runtime-state objects, made on first request (null for a
  // null database); it goes away with the drawing.
  PnvRuntimeStateContainer* runtimeStateContainer(OxDbDatabase* db);
  // Deletes every drawing's runtime states: a module that unloads takes the code of its
  // state classes with it.
  void dropRuntimeStates();

  // The base module's state of a drawing: bits its commands raise while they run (32:
  // the module moves its own objects, which then take transforms from it only); 0 for a
  // drawing never set. Forgotten with the drawing.
  int drawingState(const OxDbDatabase* db) const;
  void setDrawingState(const OxDbDatabase* db, int state);

private:
  class CommandEndReactor : public OxEdEditorReactor {
  public:
    explicit CommandEndReactor(PnBaseServices& owner) : m_owner(owner) {}
    void commandEnded(const std::wstring&) override { m_owner.runQueuedActions(); }
    void commandCancelled(const std::wstring&) override { m_owner.runQueuedActions(); }
    void commandFailed(const std::wstring&) override { m_owner.runQueuedActions(); }

  private:
    PnBaseServices& m_owner;
  };

  // Forgets the actions of a database when it is destroyed (its ids would dangle).
  class DatabaseEndReactor : public OxDbDatabaseReactor {
  public:
    explicit DatabaseEndReactor(PnBaseServices& owner) : m_owner(owner) {}
    void goodbye(const OxDbDatabase* db) override;

  private:
    PnBaseServices& m_owner;
  };

  void watch(OxDbDatabase* db);

  std::vector<std::pair<OxDbObjectId, int>> m_actions;
  std::vector<std::pair<OxDbObjectId, int>> m_events;
  std::size_t m_eventPosts = 0;
  std::vector<std::pair<OxDbObjectId, int>> m_deferred;
  std::vector<OxDbObjectId> m_relationChanges;
  std::vector<std::pair<OxDbObjectId, bool>> m_refreshes;
  std::map<const OxDbDatabase*, std::unique_ptr<PnvRuntimeStateContainer>> m_states;
  std::set<const OxDbDatabase*> m_watched;
  CommandEndReactor m_commandEnd;
  DatabaseEndReactor m_databaseEnd;
  std::map<const OxDbDatabase*, int> m_drawingStates;

public:
  // --- Deferred updates. ----------------------------------------------------------------
  // While the base module collects the updates of a drawing (a pass over many objects),
  // objects hand it their ids instead of updating at once; outside such a pass it takes
  // pending updates only when told to. addPendingUpdate answers non-zero when it took the
  // id (kept once, in order), 0 when the object must update itself.
  void setCollectingUpdates(const OxDbDatabase* db, bool collecting);
  bool isCollectingUpdates(const OxDbDatabase* db) const;
  void setTakesPendingUpdates(bool takes) { m_takesPendingUpdates = takes; }
  bool takesPendingUpdates() const { return m_takesPendingUpdates; }
  bool isUpdatePending(const OxDbObjectId& objectId) const;
  int addPendingUpdate(const OxDbObjectId& objectId, int flag);
  const std::vector<OxDbObjectId>& pendingUpdates() const { return m_pendingUpdates; }
  void clearPendingUpdates() { m_pendingUpdates.clear(); }
  // The second queue: objects that could not update themselves outside such a pass hand
  // their ids here, to be updated when the command ends (kept once, in order); non-zero
  // when the id was taken.
  int addDeferredUpdate(const OxDbObjectId& objectId, int flag);
  const std::vector<OxDbObjectId>& deferredUpdates() const { return m_deferredUpdates; }
  void clearDeferredUpdates() { m_deferredUpdates.clear(); }

private:
  std::set<const OxDbDatabase*> m_collecting;
  bool m_takesPendingUpdates = false;
  std::vector<OxDbObjectId> m_pendingUpdates;
  std::vector<OxDbObjectId> m_deferredUpdates;
};
