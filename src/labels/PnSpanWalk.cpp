// PnSpanWalk.cpp — the depth-first walk of a run on an explicit stack.
#include "labels/PnSpanWalk.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// Where each id stands in a list (its first place; later repeats are walked as the first).
using Positions = std::unordered_map<OxDbObjectId, std::size_t>;

Positions positionsOf(const std::vector<OxDbObjectId>& list) {
  Positions positions;
  positions.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) positions.emplace(list[i], i);
  return positions;
}

// The listed neighbours of a part in list order: the candidates that are among the ids
// joined to it.
std::vector<OxDbObjectId> listedNeighbours(const std::vector<OxDbObjectId>& connected, const Positions& candidates) {
  std::vector<std::pair<std::size_t, OxDbObjectId>> found;
  for (const OxDbObjectId& id : connected)
    if (const auto it = candidates.find(id); it != candidates.end()) found.emplace_back(it->second, id);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  found.erase(std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              found.end());
  std::vector<OxDbObjectId> next;
  next.reserve(found.size());
  for (const auto& entry : found) next.push_back(entry.second);
  return next;
}

}  // namespace

std::vector<OxDbObjectId> PnSpanWalk::collect(const OxDbObjectId& reference, const std::vector<OxDbObjectId>& pipes,
                                              const std::vector<OxDbObjectId>& structures, const PartReader& read) {
  const Positions listedPipes = positionsOf(pipes);
  const Positions listedStructures = positionsOf(structures);
  std::vector<OxDbObjectId> visited;
  std::unordered_set<OxDbObjectId> seen;
  const auto neighboursOf = [&](const OxDbObjectId& id) {
    std::vector<OxDbObjectId> connected;
    bool isPipe = false;
    if (!read(id, connected, isPipe)) return std::vector<OxDbObjectId>();
    return listedNeighbours(connected, isPipe ? listedStructures : listedPipes);
  };
  // Each frame is a part being walked and how far through its neighbours the walk is.
  struct Frame {
    std::vector<OxDbObjectId> next;
    std::size_t index = 0;
  };
  std::vector<Frame> stack;
  const auto enter = [&](const OxDbObjectId& id) {
    if (seen.count(id) != 0) return;
    if (id != reference) {
      visited.push_back(id);
      seen.insert(id);
    }
    stack.push_back({neighboursOf(id), 0});
  };
  enter(reference);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.index == top.next.size()) {
      stack.pop_back();
      continue;
    }
    const OxDbObjectId next = top.next[top.index++];
    enter(next);
  }
  return visited;
}

std::vector<OxDbObjectId> PnSpanWalk::keepReached(const std::vector<OxDbObjectId>& list,
                                                  const std::vector<OxDbObjectId>& reached) {
  const std::unordered_set<OxDbObjectId> set(reached.begin(), reached.end());
  std::vector<OxDbObjectId> kept;
  for (const OxDbObjectId& id : list)
    if (set.count(id) != 0) kept.push_back(id);
  return kept;
}
