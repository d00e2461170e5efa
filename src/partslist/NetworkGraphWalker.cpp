// NetworkGraphWalker.cpp — the depth-first steps of the graph walker.
#include "partslist/NetworkGraphWalker.h"

#include "ox/OxDbGraph.h"

void NetworkGraphWalker::reset(OxDbGraphNode* node) {
  if (node == nullptr || m_graph == nullptr) return;
  m_stack.clear();
  m_nextIndex.clear();
  m_graph->clearAll(OxDbGraphNode::kAllMarks);
  m_root = node;
}

Oxad::ErrorStatus NetworkGraphWalker::start() {
  if (m_root == nullptr) {
    m_done = true;
    return Oxad::eKeyNotFound;
  }
  m_done = m_root->numOut() == 0;
  m_root->markAs(kPushedMark);
  push(m_root);
  return Oxad::eOk;
}

Oxad::ErrorStatus NetworkGraphWalker::next() {
  if (m_stack.empty() || m_done) {
    m_done = true;
    return Oxad::eOk;
  }
  for (;;) {
    OxDbGraphNode* t = m_stack.back();
    auto at = m_nextIndex.find(t);
    if (at == m_nextIndex.end()) {
      // Only the root was pushed without a position: it becomes free again.
      at = m_nextIndex.emplace(t, 0).first;
      t->clear(OxDbGraphNode::kAllMarks);
    }
    for (int i = at->second; i < t->numOut(); ++i) {
      OxDbGraphNode* n = t->out(i);
      if (n->isMarkedAs(kBusyMask)) continue;
      m_nextIndex[n] = 0;
      n->markAs(kPushedMark);
      push(n);
      // `at` may be invalid after the insert above.
      m_nextIndex[t] = i + 1;
      return Oxad::eOk;
    }
    m_stack.pop_back();
    if (m_stack.empty()) {
      m_done = true;
      return Oxad::eOk;
    }
  }
}

bool NetworkGraphWalker::topHasBranches() const {
  const OxDbGraphNode* t = top();
  return t != nullptr && t->numOut() > 2;
}
