// ComXmlDocumentState.h — what an XML document owns: its tree, its detached nodes, its handles.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <pugixml.hpp>

class ComXmlNodeAnchor;

// Shared by the document handle and every node handle of the document, so the document
// lives as long as any of them. Nodes that are created, cloned or removed but not (or no
// longer) in the tree live in a second, detached store; moving a node between the two
// copies it and re-points its anchors, so handles stay valid and never dangle.
// A document and its handles are used by one thread at a time.
class ComXmlDocumentState : public std::enable_shared_from_this<ComXmlDocumentState> {
public:
  ComXmlDocumentState() = default;
  ComXmlDocumentState(const ComXmlDocumentState&) = delete;
  ComXmlDocumentState& operator=(const ComXmlDocumentState&) = delete;

  pugi::xml_document& tree() { return m_tree; }
  pugi::xml_document& detachedStore() { return m_detached; }
  bool inTree(pugi::xml_node node) const { return node && node.root() == m_tree; }
  // A node created, cloned or removed that no parent holds.
  bool isDetachedTop(pugi::xml_node node) const { return node && node.parent() == m_detached; }
  bool owns(pugi::xml_node node) const {
    return node && (node.root() == m_tree || node.root() == m_detached);
  }

  // The anchor of a node or attribute, shared with every other handle to it.
  std::shared_ptr<ComXmlNodeAnchor> anchorFor(pugi::xml_node node);
  std::shared_ptr<ComXmlNodeAnchor> anchorFor(pugi::xml_attribute attribute, pugi::xml_node owner);
  void forget(const ComXmlNodeAnchor* anchor);

  // Puts node under parent before `before` (null: as last child); the node keeps its
  // handles. Null when pugixml refuses the place (e.g. a node into its own subtree).
  pugi::xml_node place(pugi::xml_node node, pugi::xml_node parent, pugi::xml_node before);
  // Takes a node out of its parent; it moves to the detached store when a handle refers
  // into it, else it is freed.
  void detach(pugi::xml_node node);
  // Removes every node of the tree, as a fresh load does.
  void clearTree();
  // Removes an attribute; handles to it become null.
  void removeAttribute(pugi::xml_node owner, pugi::xml_attribute attribute);
  // Notes a change of the detached store; from time to time frees the detached nodes
  // that no handle refers to any more.
  void sweepDetached();
  // The node after node in document order within root's subtree; null past its end.
  static pugi::xml_node nextInSubtree(pugi::xml_node node, pugi::xml_node root);

  // An XML name as elements and attributes may carry (prefixes allowed, no checks on them).
  static bool isXmlName(std::wstring_view name);

  bool validateOnParse = true;
  bool resolveExternals = true;
  bool preserveWhiteSpace = false;
  // Loads keep the text an element begins with in the element (ComXmlDocument::setTextsInElements).
  bool textsInElements = false;

  // The loaded file's bytes: the tree of a file load is parsed where they lie and points
  // into them, so they live until the next load replaces the tree.
  std::unique_ptr<std::uint8_t[]> source;

  long parseErrorCode = 0;
  std::wstring parseErrorReason;
  long parseErrorLine = 0;
  long parseErrorLinePos = 0;

private:
  bool hasAnchorsWithin(pugi::xml_node subtree) const;
  bool hasAnchorPlacedWithin(pugi::xml_node subtree) const;
  void repointSubtree(pugi::xml_node from, pugi::xml_node to);
  void moveAnchor(const void* fromKey, pugi::xml_node to);
  void moveAnchor(const void* fromKey, pugi::xml_attribute to);

  static constexpr size_t kMinSweep = 16;

  pugi::xml_document m_tree;
  pugi::xml_document m_detached;
  std::unordered_map<const void*, std::weak_ptr<ComXmlNodeAnchor>> m_anchors;
  size_t m_sweepAt = kMinSweep;
  size_t m_changesSinceSweep = 0;
};
