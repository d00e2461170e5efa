// PnvSettingsTree.h — the command-settings tree the base module builds from node records.
#pragma once
#include <memory>
#include <string>
#include <vector>

class PnvSettingsNodeRecord;

// A node's parent is the node whose path is its own path up to the last backslash; a
// path without a backslash is a root. The tree depends only on the set of records, not
// on their order: a parent recorded after its children gets them all. Children keep
// the order of their records. Paths are compared without case but exactly otherwise
// (a trailing blank is part of a path).
class PnvSettingsTree {
public:
  struct Node {
    const PnvSettingsNodeRecord* record = nullptr;
    Node* parent = nullptr;
    std::vector<Node*> children;
  };

  explicit PnvSettingsTree(const std::vector<const PnvSettingsNodeRecord*>& records);
  PnvSettingsTree(const PnvSettingsTree&) = delete;
  PnvSettingsTree& operator=(const PnvSettingsTree&) = delete;

  // The tree of every live record, rebuilt when records have come or gone.
  static const PnvSettingsTree& current();

  const std::vector<Node*>& roots() const { return m_roots; }
  // Nodes whose parent path has no record.
  const std::vector<Node*>& orphans() const { return m_orphans; }
  std::size_t size() const { return m_nodes.size(); }
  const Node* findByPath(const std::wstring& path) const;
  // The node of a command within a category class, null when none.
  const Node* findByCommand(const std::wstring& categoryClass, const std::wstring& commandName) const;
  // One line per node, depth-first, indented by depth, roots and children in path order:
  // equal for trees of the same nodes and parents, whatever the records' order.
  std::wstring outline() const;

private:
  std::vector<std::unique_ptr<Node>> m_nodes;
  std::vector<Node*> m_roots;
  std::vector<Node*> m_orphans;
};
