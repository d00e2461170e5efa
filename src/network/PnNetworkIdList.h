// PnNetworkIdList.h — one id list of a network: ids in list order, with a count per id.
#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "ox/OxDbObjectId.h"

// A list of object ids as a network keeps it: the order is the list's, the same id may
// stand in it more than once (lists read from files are kept as stored), and whether an
// id is listed is answered from a count per id without a walk over the list.
class PnNetworkIdList {
public:
  const std::vector<OxDbObjectId>& ids() const { return m_ids; }
  std::size_t size() const { return m_ids.size(); }
  bool empty() const { return m_ids.empty(); }
  bool contains(const OxDbObjectId& id) const { return m_counts.count(id) != 0; }

  // Replaces the list (null and repeated ids included).
  void assign(std::vector<OxDbObjectId> ids);
  void clear();
  void append(const OxDbObjectId& id);
  // Appends the id unless it is listed; true when it was appended.
  bool appendOnce(const OxDbObjectId& id);
  void insertAt(std::size_t position, const OxDbObjectId& id);
  // Removes the first occurrence; its position, or npos when the id is not listed.
  std::size_t removeFirst(const OxDbObjectId& id);
  // The ids that name an object that exists and is not erased, in list order.
  std::vector<OxDbObjectId> validIds() const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

private:
  void count(const OxDbObjectId& id);
  void uncount(const OxDbObjectId& id);

  std::vector<OxDbObjectId> m_ids;
  std::unordered_map<OxDbObjectId, std::size_t> m_counts;
};
