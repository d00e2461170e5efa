// OxDbReactorIdIndex.h — what an object keeps beside a long list of persistent reactors.
#pragma once
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "ox/OxDbObjectId.h"

// An object with many persistent reactors (a view showing thousands of parts) keeps the
// list's members by stub, so that adding and finding a reactor do not walk the list, and
// the ids that may take object notices (openedForModify, modified, erased, copied), so
// that opening and closing the object reaches only those. The list itself stays as it is
// filed; the owner keeps the index in step with each id added or removed, and drops it
// when the list is replaced as a whole.
class OxDbReactorIdIndex {
public:
  explicit OxDbReactorIdIndex(const std::vector<OxDbObjectId>& ids);

  bool contains(const OxDbObjectId& id) const { return m_members.count(id.stub()) != 0; }
  // `id` joins the end of the list, or leaves it.
  void add(const OxDbObjectId& id);
  void remove(const OxDbObjectId& id);

  // The ids of `ids` (the indexed list) that may take object notices, in the list's order:
  // those whose object takes them and those without an object when they were indexed
  // (the object is checked again when it is told). Sorted out again when an object of the
  // process changed class since.
  const std::vector<OxDbObjectId>& noticed(const std::vector<OxDbObjectId>& ids);

  // An object took the place of one of another class at the same id (handOverTo): what an
  // index knew of that id's class may no longer hold.
  static void noteClassChange();

private:
  static bool mayTakeNotices(const OxDbObjectId& id);
  void sortOut(const std::vector<OxDbObjectId>& ids);

  std::unordered_set<const OxDbStub*> m_members;
  std::vector<OxDbObjectId> m_noticed;
  std::uint64_t m_generation = 0;
};
