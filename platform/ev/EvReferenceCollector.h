// EvReferenceCollector.h — the framework's collector of the objects an object refers to and depends on.
#pragma once
#include <vector>

#include "ox/OxDbObjectId.h"

// The framework walks an object's references through this collector when it keeps a set
// of objects together (copies, references between drawings, purge): the object reports
// each id it holds through one of four add operations, in the framework's slot order:
// the objects it owns or is defined by (first), the objects it is joined to (second),
// the objects it belongs to or takes values from (third), and the views that show it
// (fourth). The collector keeps every report in order, null ids included.
class EvReferenceCollector {
public:
  enum Slot { kFirst = 1, kSecond = 2, kThird = 3, kFourth = 4 };
  struct Entry {
    Slot slot;
    OxDbObjectId id;
  };

  void addFirst(const OxDbObjectId& id) { m_entries.push_back({kFirst, id}); }
  void addSecond(const OxDbObjectId& id) { m_entries.push_back({kSecond, id}); }
  void addThird(const OxDbObjectId& id) { m_entries.push_back({kThird, id}); }
  void addFourth(const OxDbObjectId& id) { m_entries.push_back({kFourth, id}); }
  // The dependency form the framework uses for an object's dependents: an object the
  // collected one lists (its id-add operation, the first slot) and an object it
  // references by an attribute (its reference-add operation, the third slot).
  void addId(const OxDbObjectId& id) { addFirst(id); }
  void addReference(const OxDbObjectId& id) { addThird(id); }

  const std::vector<Entry>& entries() const { return m_entries; }
  // The ids reported through one slot, in order.
  std::vector<OxDbObjectId> idsOf(Slot slot) const {
    std::vector<OxDbObjectId> ids;
    for (const Entry& entry : m_entries)
      if (entry.slot == slot) ids.push_back(entry.id);
    return ids;
  }

private:
  std::vector<Entry> m_entries;
};
