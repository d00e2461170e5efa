// PnDbViewLabeling.h — the display representation base of labels: a label drawn from its style's components.
#pragma once
#include "ev/PnDbDispRep.h"

class OxRxClass;
class PnDbFeatureLabel;

// Draws the labels of one label class (labelClass; each label class has a representation
// of its own, registered under its own name). A label is drawn from its style: each
// component in use shows its text (PnLandLabelText) at its place. A component anchored on
// the feature stands at the label's first component (where the feature puts its anchor,
// moved by the label's offset, or where the label was dragged); one anchored on another
// component stands at that component's place; either is moved by the component's own
// offset. A component whose anchor cannot be placed (a missing feature, a cycle of
// components) is left out.
class PnDbViewLabeling : public PnDbDispRep {
  OX_DECLARE_MEMBERS(PnDbViewLabeling)
public:
  ~PnDbViewLabeling() override = default;

  // The label class the representation draws (feature labels of any class here).
  virtual OxRxClass* labelClass() const;

  // Nothing to draw for an entity that is no label of the class.
  int prepareDraw(EvStreamOxad& stream, EvDispRepTData& data) override;
  bool draw(EvStreamOxad& stream, EvDispRepTData& data) override;

  // The texts of a label open for read, drawn into the stream; how many were drawn.
  static int drawLabel(const PnDbFeatureLabel& label, EvStreamOxad& stream);
};
