// PnDbStyle.h — the land module's base of style objects: a named collection item with a description.
#pragma once
#include "ev/EvRmCString.h"
#include "pnv/PnDbXTreeNode.h"

// Styles (and style-like objects such as parts lists and rule sets) live as items of the
// drawing's collections and govern how objects are drawn, labelled or built. A style's
// name is its tree-node name; the style adds a description, filed after the item part.
class PnDbStyle : public PnDbXTreeNode {
  OX_DECLARE_MEMBERS(PnDbStyle)
public:
  static OxRxObject* create() { return new PnDbStyle; }

  explicit PnDbStyle(std::int32_t nodeKind = 0) : PnDbXTreeNode(nodeKind) {}
  ~PnDbStyle() override = default;

  // Read access for the getter (empty without it); the setter asks for write access only
  // for another text.
  EvRmCString getDescription() const;
  Oxad::ErrorStatus setDescription(const EvRmCString& description);

  Oxad::ErrorStatus vexOutFields(OxDbDwgFiler* filer, std::int16_t version) const override;
  Oxad::ErrorStatus vexInFields(OxDbDwgFiler* filer, std::int16_t version) override;

private:
  EvRmCString m_description;
};
