// PnLandViewPartList.h — the network view parts a land view shows, with the view's entry for each.
#pragma once
#include <cstddef>
#include <map>
#include <unordered_set>
#include <vector>

#include "ox/OxDbObjectId.h"

// The land module's entry for one view part a view shows; the first flag is set when the
// part's network part joins the view. The id is what the land module keeps for the shown
// part (a network copy gives it back to the part that replaces the old one).
struct PnLandViewPartEntry {
  bool first = false;
  bool second = false;
  OxDbObjectId id;
};

// What a profile or section view keeps of the network view parts it shows: their ids (no
// id twice), the view's entry per part, and how often network view parts were attached
// and the view told that it changed. The views check access; this holds the data.
class PnLandViewPartList {
public:
  void add(const OxDbObjectId& viewPartId);
  void remove(const OxDbObjectId& viewPartId);
  // The ids as a view's record lists them (in order, each once); entries of parts no
  // longer listed go, the counts stay.
  void replaceIds(const std::vector<OxDbObjectId>& viewPartIds);
  const std::vector<OxDbObjectId>& ids() const { return m_ids; }
  bool contains(const OxDbObjectId& viewPartId) const;

  // Takes a list of view parts handed over at once: each joins the view (in order, once).
  void attach(const std::vector<OxDbObjectId>& viewPartIds);
  std::size_t attachCount() const { return m_attachCount; }
  // The last list handed over, as it was given (repeats kept).
  const std::vector<OxDbObjectId>& lastAttached() const { return m_lastAttached; }

  // The entry for a view part, made when missing.
  PnLandViewPartEntry& obtainEntry(const OxDbObjectId& viewPartId) { return m_entries[viewPartId]; }
  // The entry; null when there is none.
  const PnLandViewPartEntry* findEntry(const OxDbObjectId& viewPartId) const;

  void recordChange() { ++m_changeCount; }
  std::size_t changeCount() const { return m_changeCount; }

private:
  std::vector<OxDbObjectId> m_ids;
  // The ids of m_ids, so that a view of thousands of parts finds one without a walk.
  std::unordered_set<OxDbObjectId> m_listed;
  std::map<OxDbObjectId, PnLandViewPartEntry> m_entries;
  std::vector<OxDbObjectId> m_lastAttached;
  std::size_t m_attachCount = 0;
  std::size_t m_changeCount = 0;
};
