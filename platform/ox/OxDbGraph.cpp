// OxDbGraph.cpp — graph nodes and their marks.
#include "ox/OxDbGraph.h"

// Creates nodes and clears their marks lazily: a full clear just advances the graph's epoch, and a
// node drops its outdated marks when they are next read.
OxDbGraphNode* OxDbGraph::addNode(std::uintptr_t data) {
  m_nodes.push_back(std::make_unique<OxDbGraphNode>(data));
  OxDbGraphNode* node = m_nodes.back().get();
  node->m_graph = this;
  node->m_epoch = m_epoch;
  return node;
}

void OxDbGraph::clearAll(std::uint8_t mask) {
  if ((mask & OxDbGraphNode::kAllMarks) == OxDbGraphNode::kAllMarks) {
    ++m_epoch;
    return;
  }
  for (const auto& node : m_nodes) node->clear(mask);
}

std::uint8_t OxDbGraphNode::marks() const {
  if (m_graph != nullptr && m_epoch != m_graph->epoch()) {
    m_marks = 0;
    m_epoch = m_graph->epoch();
  }
  return m_marks;
}

void OxDbGraphNode::markAs(std::uint8_t mask) {
  // Going through marks() drops outdated marks first; otherwise ones from before a full clear
  // would come back.
  m_marks = static_cast<std::uint8_t>(marks() | (mask & kAllMarks));
}

void OxDbGraphNode::clear(std::uint8_t mask) { m_marks = static_cast<std::uint8_t>(marks() & ~mask); }
