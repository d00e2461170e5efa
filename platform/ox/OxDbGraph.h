// OxDbGraph.h — the host's graph of nodes with ordered outgoing neighbours, as walkers use it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "ox/OxDbGraphNode.h"

// Owns its nodes. Clearing every node's marks takes constant time: marks older than the
// graph's current clearing count as none, so a walker may start afresh from many roots.
class OxDbGraph {
public:
  OxDbGraph() = default;
  OxDbGraph(const OxDbGraph&) = delete;
  OxDbGraph& operator=(const OxDbGraph&) = delete;

  // A new node of the graph, owned by it.
  OxDbGraphNode* addNode(std::uintptr_t data);
  int numNodes() const { return static_cast<int>(m_nodes.size()); }
  OxDbGraphNode* node(int index) const { return m_nodes[static_cast<std::size_t>(index)].get(); }
  // Clears the marks of the mask on every node (a full clear when the mask covers every
  // mark, else node by node).
  void clearAll(std::uint8_t mask);
  std::uint32_t epoch() const { return m_epoch; }

private:
  std::vector<std::unique_ptr<OxDbGraphNode>> m_nodes;
  std::uint32_t m_epoch = 0;
};
