// PnViewOutlineCache.h — outlines of part bodies seen in a view, kept while the drawing is unchanged.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "ev/EvPlanOutline.h"
#include "ox/OxDbObjectId.h"
#include "solid/GkiBody.h"

class OxDbDatabase;

// A body's outline seen along a direction is a hidden-line computation, far dearer than
// moving a copy of it. An outline is kept per (body, rotation, sight direction, vertical
// factor), not yet placed in the view, until the drawing changes: everything kept is
// dropped when the drawing's change or content generation moved, and when outlines of
// another drawing are asked for. Beside an outline the body it was seen from may be kept
// under the same key (turning and stretching a body is dear too).
class PnViewOutlineCache {
public:
  struct Key {
    OxDbObjectId body;       // the part whose body is seen
    double rotation = 0.0;   // the part's rotation (radians)
    double direction = 0.0;  // the plan angle of the sight (radians)
    double factor = 1.0;     // heights stretched by it before outlining
  };

  // `watchDrawing`: the cache outlives drawings (one for the whole process), so it also
  // drops a drawing's outlines when that drawing goes away.
  explicit PnViewOutlineCache(bool watchDrawing = false);
  ~PnViewOutlineCache();
  // A copy starts empty: what is kept belongs to the object that computed it.
  PnViewOutlineCache(const PnViewOutlineCache&);
  PnViewOutlineCache& operator=(const PnViewOutlineCache&);

  // The outlines kept for every drawing module-wide (the aligned outlines of structures).
  static PnViewOutlineCache& shared();

  // The outline kept under the key, or null.
  const EvPlanOutline* find(const Key& key);
  // Keeps a copy of the outline under the key (nothing while the cache is off).
  void keep(const Key& key, const EvPlanOutline& outline);
  // The body kept under the key, or null; keeping one as the outline is.
  const GkiBody* findBody(const Key& key);
  void keepBody(const Key& key, const GkiBody& body);
  // How many outlines were kept since the cache was made (each one computed once).
  std::uint64_t builds() const { return m_builds; }
  std::size_t size() const { return m_outlines.size(); }
  void clear() { m_outlines.clear(); }
  // Off: nothing is found or kept (benchmarks' baseline). On by default.
  bool enabled() const { return m_enabled; }
  void setEnabled(bool on);

private:
  // Angles in steps of 1e-9 radians within one turn, the factor in steps of 1e-9.
  using Quantised = std::tuple<OxDbObjectId, std::int64_t, std::int64_t, std::int64_t>;
  static Quantised quantised(const Key& key);
  // Drops what is kept when the key's drawing is another or has changed.
  void follow(const OxDbDatabase* db);
  class Watch;

  struct Entry {
    std::optional<EvPlanOutline> outline;
    GkiBody body;
  };
  // The entry of the key once the drawing is followed; null while the cache is off.
  Entry* entryOf(const Key& key);

  std::map<Quantised, Entry> m_outlines;
  const OxDbDatabase* m_db = nullptr;
  std::uint64_t m_changeGeneration = 0;
  std::uint64_t m_contentGeneration = 0;
  std::uint64_t m_builds = 0;
  bool m_enabled = true;
  std::unique_ptr<Watch> m_watch;
};
