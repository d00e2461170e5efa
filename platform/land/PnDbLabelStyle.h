// PnDbLabelStyle.h — a land label style of feature labels: its components, and the drawing's collections by style context.
#pragma once
#include <cstdint>
#include <vector>

#include "land/PnDbLabelStyleNode.h"

class OxDbDatabase;
class PnDbLabelStyleComponent;

// Feature labels take their texts from a label style: the style's components
// (PnDbLabelStyleComponent, its children in order) say what each text shows and where it
// sits. The drawing keeps one collection of label styles per style context, the
// attribute id under which a label class shows its style (0x0F00B43B pipe labels,
// 0x0F00B43C structure labels, ...); styles are found there by name.
class PnDbLabelStyle : public PnDbLabelStyleNode {
  OX_DECLARE_MEMBERS(PnDbLabelStyle)
public:
  static OxRxObject* create() { return new PnDbLabelStyle; }
  PnDbLabelStyle() = default;
  ~PnDbLabelStyle() override = default;

  // The drawing's collection of label styles of a style context, made when missing and
  // `create` is set; null for a context the land module keeps no collection for.
  static OxDbObjectId getCollectionId(OxDbDatabase* db, std::uint32_t styleContext, bool create);
  // Adds a new style of that name to the context's collection (made when missing); its id,
  // or null (the style deleted) when the collection refuses it.
  static OxDbObjectId addToCollection(OxDbDatabase* db, std::uint32_t styleContext, PnDbLabelStyle* style);

  // Read access: the ids of the style's components, in order (empty without access).
  std::vector<OxDbObjectId> getComponentIds() const;
  // Write access, the style in a drawing: adds the new component as the last one; its id,
  // or null when it was refused (the component then stays the caller's).
  OxDbObjectId addComponent(PnDbLabelStyleComponent* component);

  // The dimension anchor option and value a label of the style takes when it has no
  // option of its own (option 1 and no value until set). Kept with the style in memory:
  // the style's record does not hold them yet. Read access to get (false without),
  // write access to set.
  bool getDimensionAnchorDefaults(int& option, double& value, bool& hasValue) const;
  Oxad::ErrorStatus setDimensionAnchorDefaults(int option, double value);

private:
  int m_dimensionOption = 1;
  double m_dimensionValue = 0.0;
  bool m_hasDimensionValue = false;
};
