// OxDbGraphNode.h — one node of a host graph: a data word, its outgoing neighbours in order, and a byte of marks.
#pragma once
#include <cstdint>
#include <vector>

class OxDbGraph;

// Nodes belong to one OxDbGraph, which owns them. Marks are the bits of kAllMarks that
// walkers set (others are ignored); the graph clears every node's marks at once (see
// OxDbGraph::clearAll).
class OxDbGraphNode {
public:
  static constexpr std::uint8_t kAllMarks = 0x2F;

  explicit OxDbGraphNode(std::uintptr_t data = 0) : m_data(data) {}

  std::uintptr_t data() const { return m_data; }
  void setData(std::uintptr_t data) { m_data = data; }
  // The outgoing neighbours in the order they were added.
  int numOut() const { return static_cast<int>(m_out.size()); }
  OxDbGraphNode* out(int index) const { return m_out[static_cast<std::size_t>(index)]; }
  void addRefTo(OxDbGraphNode* node) { m_out.push_back(node); }

  std::uint8_t marks() const;
  bool isMarkedAs(std::uint8_t mask) const { return (marks() & mask) != 0; }
  void markAs(std::uint8_t mask);
  void clear(std::uint8_t mask);

private:
  friend class OxDbGraph;
  std::uintptr_t m_data;
  std::vector<OxDbGraphNode*> m_out;
  const OxDbGraph* m_graph = nullptr;
  mutable std::uint8_t m_marks = 0;
  mutable std::uint32_t m_epoch = 0;
};
