// NetworkGraphWalker.h — a depth-first walker over a host graph, one step per call.
#pragma once
#include <unordered_map>
#include <vector>

#include "ox/OxadErrorStatus.h"

class OxDbGraph;
class OxDbGraphNode;

// Walks from a root into the first free neighbour, in each node's neighbour order, and
// backs up where none is left. A node is free when it has neither mark 1 nor mark 4; the
// walker marks every node it pushes with 4. The root is pushed once more when a neighbour
// reaches back to it, so a walk from the middle of a chain goes on along the root's other
// side before it goes deeper beyond that neighbour. The graph is not owned.
class NetworkGraphWalker {
public:
  static constexpr std::uint8_t kPushedMark = 4;
  static constexpr std::uint8_t kBusyMask = 5;

  explicit NetworkGraphWalker(OxDbGraph* graph) : m_graph(graph) {}

  // With a node and a graph: empties the stack and the positions, clears every mark of
  // the graph and roots the walk at the node. The done flag stays.
  void reset(OxDbGraphNode* node);
  // eKeyNotFound (done set) without a root; else pushes the root, done when it has no
  // neighbours.
  Oxad::ErrorStatus start();
  // One step (eOk always): push the top's next free neighbour, or pop until a node has one.
  Oxad::ErrorStatus next();
  OxDbGraphNode* top() const { return m_stack.empty() ? nullptr : m_stack.back(); }
  // Whether the top has more than two neighbours.
  bool topHasBranches() const;
  bool isDone() const { return m_done; }
  void push(OxDbGraphNode* node) { m_stack.push_back(node); }

private:
  bool m_done = false;
  OxDbGraph* m_graph;
  OxDbGraphNode* m_root = nullptr;
  std::vector<OxDbGraphNode*> m_stack;
  std::unordered_map<OxDbGraphNode*, int> m_nextIndex;
};
