// PnvSettingsTree.cpp — building the settings tree from records in any order.
#include "pnv/PnvSettingsTree.h"

#include <algorithm>
#include <map>

#include "pnv/PnvSettingsNodeRecord.h"
#include "win/WinNoCase.h"
#include "win/WinText.h"

namespace {

// Turns a flat list of records into a tree by matching path prefixes, and answers lookups and a
// text outline from it. The constructor first makes a node for each record, then links each one to
// a parent or files it as a root or an orphan. The shared tree is rebuilt on request once the
// record generation has moved.
std::vector<const PnvSettingsTree::Node*> byPathOrder(const std::vector<PnvSettingsTree::Node*>& nodes) {
  std::vector<const PnvSettingsTree::Node*> sorted(nodes.begin(), nodes.end());
  std::sort(sorted.begin(), sorted.end(), [](const PnvSettingsTree::Node* a, const PnvSettingsTree::Node* b) {
    return winCompareNoCase(a->record->path(), b->record->path()) < 0;
  });
  return sorted;
}

void outlineNode(const PnvSettingsTree::Node* node, int depth, std::wstring& out) {
  out.append(static_cast<std::size_t>(depth) * 2, L' ');
  out += node->record->path() + L" [" + node->record->categoryClass() + L"]\n";
  for (const PnvSettingsTree::Node* child : byPathOrder(node->children)) outlineNode(child, depth + 1, out);
}

}  // namespace

PnvSettingsTree::PnvSettingsTree(const std::vector<const PnvSettingsNodeRecord*>& records) {
  std::map<std::wstring, Node*, WinNoCase::Less> byPath;
  for (const PnvSettingsNodeRecord* record : records) {
    // Nodes are allocated one by one, so the raw pointers in the map, the child lists and the
    // roots stay valid while m_nodes grows.
    m_nodes.push_back(std::make_unique<Node>());
    m_nodes.back()->record = record;
    // When paths differ only in case, emplace keeps the first, and children attach to that node.
    // The later one still gets its own node.
    byPath.emplace(record->path(), m_nodes.back().get());
  }
  // Parents are found after every node exists, so the records' order does not matter.
  for (const auto& node : m_nodes) {
    const std::wstring& path = node->record->path();
    const std::size_t cut = path.rfind(L'\\');
    if (cut == std::wstring::npos) {
      m_roots.push_back(node.get());
      continue;
    }
    // For "A\B\C" the parent sought is "A\B". Without that record the node is an orphan, even if
    // "A" exists.
    auto parent = byPath.find(path.substr(0, cut));
    if (parent == byPath.end()) {
      m_orphans.push_back(node.get());
      continue;
    }
    node->parent = parent->second;
    parent->second->children.push_back(node.get());
  }
}

const PnvSettingsTree& PnvSettingsTree::current() {
  // Kept for the life of the process: commands may ask for it from static destructors.
  static PnvSettingsTree* tree = nullptr;
  static unsigned long builtAt = 0;
  // A rebuild deletes the old tree, so references and node pointers from an earlier call must not
  // be kept across record changes.
  if (tree == nullptr || builtAt != PnvSettingsNodeRecord::generation()) {
    delete tree;
    tree = new PnvSettingsTree(PnvSettingsNodeRecord::all());
    builtAt = PnvSettingsNodeRecord::generation();
  }
  return *tree;
}

const PnvSettingsTree::Node* PnvSettingsTree::findByPath(const std::wstring& path) const {
  // Scans in record order, so the first of several equal paths wins, the same one that receives
  // the children.
  for (const auto& node : m_nodes)
    if (winEqualNoCase(node->record->path(), path)) return node.get();
  return nullptr;
}

const PnvSettingsTree::Node* PnvSettingsTree::findByCommand(const std::wstring& categoryClass,
                                                            const std::wstring& commandName) const {
  for (const auto& node : m_nodes)
    if (winEqualNoCase(node->record->categoryClass(), categoryClass) &&
        winEqualNoCase(node->record->commandName(), commandName))
      return node.get();
  return nullptr;
}

std::wstring PnvSettingsTree::outline() const {
  std::wstring out;
  for (const Node* root : byPathOrder(m_roots)) outlineNode(root, 0, out);
  return out;
}
