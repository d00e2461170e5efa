// PnPartsListTree.h — children of parts lists and family items addressed by their order index.
#pragma once
#include <unordered_map>
#include <vector>

#include "ev/EvOpenScope.h"
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbTreeNode.h"

// Family items of a list and size filters of an item are addressed by the order index
// they keep, not by their place among the node's children. A walk opens each child once:
// callers that address many indexes take the whole index at once (byOrder) instead of
// asking childAt per index.
class PnPartsListTree {
public:
  // The first child in child order that opens for read as a Child and holds the order
  // index; null when none does.
  template <class Child>
  static OxDbObjectId childAt(const PnDbTreeNode& node, int orderIndex) {
    for (const OxDbObjectId& id : node.getChildIds()) {
      const EvReadScope<Child> child(id);
      if (child.isOpen() && child->getOrderIndex() == orderIndex) return id;
    }
    return OxDbObjectId::kNull;
  }

  // Every order index held by a child that opens as a Child, with the first such child
  // in child order; `visit` sees each of them open for read, in child order.
  template <class Child, class Visit>
  static std::unordered_map<int, OxDbObjectId> byOrder(const PnDbTreeNode& node, Visit visit) {
    std::unordered_map<int, OxDbObjectId> index;
    for (const OxDbObjectId& id : node.getChildIds()) {
      const EvReadScope<Child> child(id);
      if (!child.isOpen()) continue;
      if (index.try_emplace(child->getOrderIndex(), id).second) visit(*child.get());
    }
    return index;
  }
  template <class Child>
  static std::unordered_map<int, OxDbObjectId> byOrder(const PnDbTreeNode& node) {
    return byOrder<Child>(node, [](const Child&) {});
  }

  // Takes a child out: the children behind its order index move up by one, then the
  // node removes it. Nothing happens when the child does not open as a Child.
  template <class Child>
  static void remove(PnDbTreeNode& node, const OxDbObjectId& childId) {
    int removed = 0;
    {
      const EvReadScope<Child> child(childId);
      if (!child.isOpen()) return;
      removed = child->getOrderIndex();
    }
    const int count = node.getChildCount();
    const std::unordered_map<int, OxDbObjectId> index = byOrder<Child>(node);
    for (int i = removed + 1; i < count; ++i) {
      const auto it = index.find(i);
      if (it == index.end()) continue;
      const EvWriteScope<Child> behind(it->second);
      if (behind.isOpen()) behind->setOrderIndex(i - 1);
    }
    node.removeChild(childId);
  }
};
