// PnLandDrawingDelegate.h — the delegate class the land module supplies for object modules.
#pragma once
#include <map>
#include <set>

#include "ev/EvDelegate.h"
#include "ox/OxRxEventReactor.h"

// Keeps one drawing record per open drawing: objects a module reads add themselves to
// it, and the module processes it once the drawing is open (notify forgets it). A
// drawing's record goes when the drawing is destroyed.
class PnLandDrawingDelegate : public EvDelegate {
public:
  PnLandDrawingDelegate();
  ~PnLandDrawingDelegate() override;

  // The record of `db`, made on first request; null without a drawing.
  EvDrawingRecord* drawingRecord(OxDbDatabase* db) override;
  void notify(OxDbDatabase* db) override;
  std::size_t recordCount() const { return m_records.size(); }

  // The land module's delegate-type query: the class the framework makes delegates from.
  static EvDelegateClass delegateClass();

  // The ids a record holds, as an ordered set (each id once); empty without a record.
  static std::set<OxDbObjectId> recordIds(const EvDrawingRecord* record);
  // Hands a record back once its drawing's objects are finished: the delegate that keeps it
  // forgets it (a later request makes a new, empty one). Nothing for a record no live
  // delegate keeps.
  static void releaseRecord(const EvDrawingRecord* record);

private:
  class DrawingWatcher : public OxRxEventReactor {
  public:
    explicit DrawingWatcher(PnLandDrawingDelegate& owner) : m_owner(owner) {}
    void databaseToBeDestroyed(OxDbDatabase* db) override { m_owner.notify(db); }

  private:
    PnLandDrawingDelegate& m_owner;
  };

  std::map<OxDbDatabase*, EvDrawingRecord> m_records;
  DrawingWatcher m_watcher;
};
