// PnViewOutlineCache.cpp — keeping body outlines while their drawing is unchanged.
#include "profileview/PnViewOutlineCache.h"

#include <cmath>
#include <numbers>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDatabaseReactor.h"

// Told when the followed drawing goes away, so that a drawing made later at the same
// address never finds its outlines.
class PnViewOutlineCache::Watch : public OxDbDatabaseReactor {
public:
  explicit Watch(PnViewOutlineCache& cache) : m_cache(cache) {}
  ~Watch() override { detach(); }
  // Keeps at most one registration: the same drawing is left alone, and another one is attached
  // only after the old is released.
  void attach(const OxDbDatabase* db) {
    if (db == m_db) return;
    detach();
    m_db = const_cast<OxDbDatabase*>(db);
    if (m_db != nullptr) m_db->addReactor(this);
  }
  void goodbye(const OxDbDatabase* db) override {
    if (db != m_db) return;
    // Cleared so that a later detach does not call into a drawing that has gone.
    m_db = nullptr;
    m_cache.m_outlines.clear();
    // With the cache's pointer null as well, the next lookup for a drawing at this address counts
    // as a change and attaches again.
    m_cache.m_db = nullptr;
  }

private:
  void detach() {
    if (m_db != nullptr) m_db->removeReactor(this);
    m_db = nullptr;
  }
  PnViewOutlineCache& m_cache;
  OxDbDatabase* m_db = nullptr;
};

// Without the watch m_watch stays null and follow() skips attaching.
PnViewOutlineCache::PnViewOutlineCache(bool watchDrawing) {
  if (watchDrawing) m_watch = std::make_unique<Watch>(*this);
}

PnViewOutlineCache::~PnViewOutlineCache() = default;

PnViewOutlineCache::PnViewOutlineCache(const PnViewOutlineCache& other) : m_enabled(other.m_enabled) {}

// Takes over the enabled flag alone; this cache's own watch and build count stay. The null drawing
// makes the next lookup in a drawing start afresh.
PnViewOutlineCache& PnViewOutlineCache::operator=(const PnViewOutlineCache& other) {
  if (this != &other) {
    m_outlines.clear();
    m_db = nullptr;
    m_enabled = other.m_enabled;
  }
  return *this;
}

PnViewOutlineCache& PnViewOutlineCache::shared() {
  static PnViewOutlineCache cache(true);
  return cache;
}

void PnViewOutlineCache::setEnabled(bool on) {
  m_enabled = on;
  if (!on) m_outlines.clear();
}

// Wraps both angles as one turn and rounds them, with a full turn folded to 0. The factor is
// rounded but not wrapped: 1.5 becomes 1500000000.
PnViewOutlineCache::Quantised PnViewOutlineCache::quantised(const Key& key) {
  const double full = 2.0 * std::numbers::pi;
  const auto turn = [full](double angle) {
    double a = std::fmod(angle, full);
    if (a < 0.0) a += full;
    auto steps = static_cast<std::int64_t>(std::llround(a * 1e9));
    return steps == static_cast<std::int64_t>(std::llround(full * 1e9)) ? std::int64_t{0} : steps;
  };
  return {key.body, turn(key.rotation), turn(key.direction), static_cast<std::int64_t>(std::llround(key.factor * 1e9))};
}

// Must run before each lookup or insertion, because it is what drops outdated entries. A null
// drawing counts as generation 0.
void PnViewOutlineCache::follow(const OxDbDatabase* db) {
  const std::uint64_t change = db != nullptr ? db->changeGeneration() : 0;
  const std::uint64_t content = db != nullptr ? db->contentGeneration() : 0;
  if (db == m_db && change == m_changeGeneration && content == m_contentGeneration) return;
  m_outlines.clear();
  m_db = db;
  m_changeGeneration = change;
  m_contentGeneration = content;
  if (m_watch != nullptr) m_watch->attach(db);
}

PnViewOutlineCache::Entry* PnViewOutlineCache::entryOf(const Key& key) {
  if (!m_enabled) return nullptr;
  follow(key.body.database());
  // Creates an empty entry when there is none, so an outline and a body under one key share it and
  // either may be missing.
  return &m_outlines[quantised(key)];
}

// The pointer leads into the map, so use or copy it before another call that may drop the entries.
const EvPlanOutline* PnViewOutlineCache::find(const Key& key) {
  if (!m_enabled) return nullptr;
  follow(key.body.database());
  const auto found = m_outlines.find(quantised(key));
  return found != m_outlines.end() && found->second.outline ? &*found->second.outline : nullptr;
}

void PnViewOutlineCache::keep(const Key& key, const EvPlanOutline& outline) {
  // Counts even while the cache is off, so the number reflects outlines handed in.
  ++m_builds;
  if (Entry* entry = entryOf(key)) entry->outline = outline;
}

const GkiBody* PnViewOutlineCache::findBody(const Key& key) {
  if (!m_enabled) return nullptr;
  follow(key.body.database());
  const auto found = m_outlines.find(quantised(key));
  // An entry may hold just an outline; its body is then null and counts as not found.
  return found != m_outlines.end() && !found->second.body.isNull() ? &found->second.body : nullptr;
}

void PnViewOutlineCache::keepBody(const Key& key, const GkiBody& body) {
  if (Entry* entry = entryOf(key)) entry->body = body;
}
