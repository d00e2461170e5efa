// PnStructureOutlineCache.h — structure outlines seen across a profile view, kept per part definition and turn.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "ev/EvPlanOutline.h"
#include "ox/OxDbDatabaseReactor.h"
#include "ox/OxDbObjectId.h"

// Every structure draw and every pipe-end mask needs the structure's outline seen across
// the view, a hidden-line computation. Structures of one part definition turned the same
// way against the view (their rotation less the view direction's angle, and seen from the
// same side) share it, before it is stretched and moved into the view. An outline is
// kept per drawing, definition and turn; the drawing's outlines are dropped when a part
// definition, a block or a solid of it is added, modified or erased, and when it goes away.
class PnStructureOutlineCache : public OxDbDatabaseReactor {
public:
  static PnStructureOutlineCache& instance();
  ~PnStructureOutlineCache() override;

  // Off: nothing is kept or found (the benchmark's baseline). On by default.
  bool enabled() const { return m_enabled; }
  void setEnabled(bool on);

  bool find(const OxDbObjectId& partDefId, double turn, EvPlanOutline& outline) const;
  void store(const OxDbObjectId& partDefId, double turn, const EvPlanOutline& outline);
  std::size_t size() const;
  void clear();

  void objectAppended(const OxDbDatabase* db, const OxDbObject* obj) override { changed(db, obj); }
  void objectModified(const OxDbDatabase* db, const OxDbObject* obj) override { changed(db, obj); }
  void objectErased(const OxDbDatabase* db, const OxDbObject* obj, bool) override { changed(db, obj); }
  void goodbye(const OxDbDatabase* db) override;

private:
  PnStructureOutlineCache() = default;
  // The definition's handle and the turn in steps of 1e-9 radians, within one turn.
  using Key = std::pair<std::uint64_t, std::int64_t>;
  static Key keyOf(const OxDbObjectId& partDefId, double turn);
  void changed(const OxDbDatabase* db, const OxDbObject* obj);

  bool m_enabled = true;
  std::map<const OxDbDatabase*, std::map<Key, EvPlanOutline>> m_outlines;
  std::set<const OxDbDatabase*> m_watched;
};
