// PnDbXTreeNode.h — the extended tree node: a tree node with a flag and an object reference of its own.
#pragma once
#include "ox/OxDbObjectId.h"
#include "pnv/PnDbTreeNode.h"

// The base of tree nodes that are items of a collection (parts-list entries, rules,
// styles). The flag is set and the reference null when the node is made; the base
// module keeps them for the item and files them after the tree-node part.
class PnDbXTreeNode : public PnDbTreeNode {
  OX_DECLARE_MEMBERS(PnDbXTreeNode)
public:
  static OxRxObject* create() { return new PnDbXTreeNode; }

  explicit PnDbXTreeNode(std::int32_t nodeKind = 0) : PnDbTreeNode(nodeKind) {}
  ~PnDbXTreeNode() override = default;

  // Read access for the getters (false and null without it); the setters ask for write
  // access only for another value.
  bool getItemFlag() const;
  Oxad::ErrorStatus setItemFlag(bool flag);
  OxDbObjectId getItemReference() const;
  Oxad::ErrorStatus setItemReference(const OxDbObjectId& id);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  bool m_itemFlag = true;
  OxDbObjectId m_itemReference;
};
