// EvDrawingTracker.h — the framework's per-drawing records: a class index and an edit bracket.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxRxEventReactor.h"

class OxDbDatabase;
class OxRxClass;

// The framework keeps one record per drawing it tracks. Modules ask it for the drawing's
// objects of a class and open its bracket around a pass that edits many objects: nested
// brackets count, and the drawing's pass is over when the outermost one closes.
class EvDrawingTracker {
public:
  explicit EvDrawingTracker(OxDbDatabase* db) : m_db(db) {}
  OxDbDatabase* database() const { return m_db; }

  // The drawing's objects of `cls` and its derived classes (not erased), appended.
  void idsOfClass(const OxRxClass* cls, std::vector<OxDbObjectId>& ids) const;
  // The same for objects of exactly `cls`.
  void idsOfExactClass(const OxRxClass* cls, std::vector<OxDbObjectId>& ids) const;

  void beginBracket() {
    ++m_depth;
    ++m_opened;
  }
  // Closing a bracket that is not open does nothing.
  void endBracket() {
    if (m_depth > 0) --m_depth;
  }
  int bracketDepth() const { return m_depth; }
  // How many brackets were opened on the drawing so far.
  std::size_t bracketsOpened() const { return m_opened; }

private:
  OxDbDatabase* m_db;
  int m_depth = 0;
  std::size_t m_opened = 0;
};

// The record manager: made with the framework, it makes a drawing's record on first
// request and drops it when the drawing is destroyed. A framework running without the
// manager (switched off) answers null for every drawing.
class EvDrawingTrackers {
public:
  // The manager; null while it is switched off.
  static EvDrawingTrackers* manager();
  static void setManagerAvailable(bool available);

  // The record of `db`, made on first request; null without a drawing.
  EvDrawingTracker* trackerFor(OxDbDatabase* db);
  // Shorthand: the record of `db` through the manager, null without either.
  static EvDrawingTracker* find(OxDbDatabase* db) {
    EvDrawingTrackers* trackers = manager();
    return trackers ? trackers->trackerFor(db) : nullptr;
  }

  EvDrawingTrackers();
  ~EvDrawingTrackers();
  EvDrawingTrackers(const EvDrawingTrackers&) = delete;
  EvDrawingTrackers& operator=(const EvDrawingTrackers&) = delete;

private:
  class Watcher : public OxRxEventReactor {
  public:
    explicit Watcher(EvDrawingTrackers& owner) : m_owner(owner) {}
    void databaseToBeDestroyed(OxDbDatabase* db) override { m_owner.m_trackers.erase(db); }

  private:
    EvDrawingTrackers& m_owner;
  };

  std::map<OxDbDatabase*, std::unique_ptr<EvDrawingTracker>> m_trackers;
  Watcher m_watcher;
};

// Opens a drawing's bracket for the length of a scope, when the drawing has a record.
class EvDrawingBracket {
public:
  explicit EvDrawingBracket(OxDbDatabase* db) : m_tracker(EvDrawingTrackers::find(db)) {
    if (m_tracker != nullptr) m_tracker->beginBracket();
  }
  ~EvDrawingBracket() {
    if (m_tracker != nullptr) m_tracker->endBracket();
  }
  EvDrawingBracket(const EvDrawingBracket&) = delete;
  EvDrawingBracket& operator=(const EvDrawingBracket&) = delete;

private:
  EvDrawingTracker* m_tracker;
};
