// ComXmlDocumentState.cpp — the document's tree, detached store and handle registry.
#include "com/ComXmlDocumentState.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "com/ComXmlNodeAnchor.h"

namespace {

bool isNameStart(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_' || c == L':' ||
         c >= 0x80;
}

bool isNameChar(wchar_t c) {
  return isNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

}  // namespace

std::shared_ptr<ComXmlNodeAnchor> ComXmlDocumentState::anchorFor(pugi::xml_node node) {
  if (!node) return nullptr;
  auto& slot = m_anchors[node.internal_object()];
  if (auto existing = slot.lock()) return existing;
  auto anchor = std::make_shared<ComXmlNodeAnchor>(shared_from_this(), node);
  slot = anchor;
  return anchor;
}

std::shared_ptr<ComXmlNodeAnchor> ComXmlDocumentState::anchorFor(pugi::xml_attribute attribute,
                                                                 pugi::xml_node owner) {
  if (!attribute || !owner) return nullptr;
  auto ownerAnchor = anchorFor(owner);
  auto& slot = m_anchors[attribute.internal_object()];
  if (auto existing = slot.lock()) return existing;
  auto anchor = std::make_shared<ComXmlNodeAnchor>(shared_from_this(), attribute, ownerAnchor);
  slot = anchor;
  return anchor;
}

void ComXmlDocumentState::forget(const ComXmlNodeAnchor* anchor) {
  // The dying anchor's entry has expired; a live entry under the key belongs to another.
  auto found = m_anchors.find(anchor->key());
  if (found != m_anchors.end() && found->second.expired()) m_anchors.erase(found);
}

bool ComXmlDocumentState::hasAnchorsWithin(pugi::xml_node subtree) const {
  // Walking the subtree costs what removing it costs. Attributes need no look: an
  // attribute's anchor holds its element's anchor. A subtree of more nodes than there are
  // handles is answered from the handles instead, each looking up its ancestry.
  std::size_t budget = m_anchors.size();
  for (pugi::xml_node node = subtree; node; node = nextInSubtree(node, subtree)) {
    if (budget-- == 0) return hasAnchorPlacedWithin(subtree);
    auto found = m_anchors.find(node.internal_object());
    if (found != m_anchors.end() && !found->second.expired()) return true;
  }
  return false;
}

bool ComXmlDocumentState::hasAnchorPlacedWithin(pugi::xml_node subtree) const {
  for (const auto& entry : m_anchors) {
    const std::shared_ptr<ComXmlNodeAnchor> anchor = entry.second.lock();
    if (!anchor) continue;
    for (pugi::xml_node node = anchor->placement(); node; node = node.parent())
      if (node == subtree) return true;
  }
  return false;
}

pugi::xml_node ComXmlDocumentState::nextInSubtree(pugi::xml_node node, pugi::xml_node root) {
  if (node.first_child()) return node.first_child();
  while (node && node != root && !node.next_sibling()) node = node.parent();
  return (node && node != root) ? node.next_sibling() : pugi::xml_node();
}

void ComXmlDocumentState::moveAnchor(const void* fromKey, pugi::xml_node to) {
  auto found = m_anchors.find(fromKey);
  if (found == m_anchors.end()) return;
  auto anchor = found->second.lock();
  m_anchors.erase(found);
  if (!anchor) return;
  anchor->repoint(to);
  m_anchors[to.internal_object()] = anchor;
}

void ComXmlDocumentState::moveAnchor(const void* fromKey, pugi::xml_attribute to) {
  auto found = m_anchors.find(fromKey);
  if (found == m_anchors.end()) return;
  auto anchor = found->second.lock();
  m_anchors.erase(found);
  if (!anchor) return;
  anchor->repoint(to);
  m_anchors[to.internal_object()] = anchor;
}

void ComXmlDocumentState::repointSubtree(pugi::xml_node from, pugi::xml_node to) {
  // A copy has the shape of its original, so the two trees are walked side by side;
  // an explicit stack keeps deep documents off the call stack.
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{from, to}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    moveAnchor(a.internal_object(), b);
    for (auto x = a.first_attribute(), y = b.first_attribute(); x && y;
         x = x.next_attribute(), y = y.next_attribute())
      moveAnchor(x.internal_object(), y);
    for (auto x = a.first_child(), y = b.first_child(); x && y;
         x = x.next_sibling(), y = y.next_sibling())
      pending.emplace_back(x, y);
  }
}

pugi::xml_node ComXmlDocumentState::place(pugi::xml_node node, pugi::xml_node parent,
                                          pugi::xml_node before) {
  if (node.root() == parent.root())
    return before ? parent.insert_move_before(node, before) : parent.append_move(node);
  // Between tree and detached store: pugixml moves nodes only inside one document.
  pugi::xml_node copy = before ? parent.insert_copy_before(node, before) : parent.append_copy(node);
  if (!copy) return copy;
  repointSubtree(node, copy);
  node.parent().remove_child(node);
  return copy;
}

void ComXmlDocumentState::detach(pugi::xml_node node) {
  pugi::xml_node parent = node.parent();
  if (!parent || parent == m_detached) return;
  if (!hasAnchorsWithin(node)) {
    parent.remove_child(node);
    return;
  }
  place(node, m_detached, pugi::xml_node());
  sweepDetached();
}

void ComXmlDocumentState::clearTree() {
  while (pugi::xml_node child = m_tree.first_child()) detach(child);
}

void ComXmlDocumentState::removeAttribute(pugi::xml_node owner, pugi::xml_attribute attribute) {
  auto found = m_anchors.find(attribute.internal_object());
  if (found != m_anchors.end()) {
    if (auto anchor = found->second.lock()) anchor->invalidate();
    m_anchors.erase(found);
  }
  owner.remove_attribute(attribute);
}

void ComXmlDocumentState::sweepDetached() {
  // Called at each change of the store; a sweep runs once the changes since the last
  // one reach the number of nodes it kept, so each change pays a bounded share.
  if (++m_changesSinceSweep < m_sweepAt) return;
  size_t kept = 0;
  for (pugi::xml_node top = m_detached.first_child(); top;) {
    pugi::xml_node next = top.next_sibling();
    if (hasAnchorsWithin(top))
      ++kept;
    else
      m_detached.remove_child(top);
    top = next;
  }
  m_changesSinceSweep = 0;
  m_sweepAt = std::max(kMinSweep, kept);
}

bool ComXmlDocumentState::isXmlName(std::wstring_view name) {
  if (name.empty() || !isNameStart(name.front())) return false;
  for (wchar_t c : name)
    if (!isNameChar(c)) return false;
  return true;
}
