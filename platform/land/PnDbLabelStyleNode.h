// PnDbLabelStyleNode.h — a collection of the land module's label styles.
#pragma once
#include <cstdint>
#include <vector>

#include "land/PnDbStyle.h"

class OxDbDatabase;
class PnDbBandLabelStyle;

// Label styles live in collections of the drawing's style tree, one node per family of
// labels; the band labels' collection is found under kBandLabelStylesKey. A label style is
// added under its label-style kind; two styles never bear one name in a node, so the add
// numbers a name that is taken.
class PnDbLabelStyleNode : public PnDbStyle {
  OX_DECLARE_MEMBERS(PnDbLabelStyleNode)
public:
  static constexpr std::int32_t kBandLabelStylesKey = 360;

  static OxRxObject* create() { return new PnDbLabelStyleNode; }
  explicit PnDbLabelStyleNode(std::int32_t nodeKind = 0) : PnDbStyle(nodeKind) {}
  ~PnDbLabelStyleNode() override = default;

  // The drawing's collection of band label styles, made when missing and `create` is set.
  static OxDbObjectId getBandCollectionId(OxDbDatabase* db, bool create);

  // Write access: adds the new label style under the kind; its id, or null when the node
  // refused it (the style then stays the caller's).
  OxDbObjectId addLabelStyle(std::uint32_t kind, PnDbBandLabelStyle* style);
  // Read access: the label styles of a kind, in order.
  std::vector<OxDbObjectId> labelStyleIds(std::uint32_t kind) const;
};
