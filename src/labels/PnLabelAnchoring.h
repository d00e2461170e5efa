// PnLabelAnchoring.h — the anchor code a label style asks for, and re-attaching a pipe label to it.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ox/OxDbObjectId.h"

class PnDbFeatureLabel;

// A pipe-anchored label follows one point of its pipe, its anchor code; which point is
// the label style's choice, read from its components. When the code the style asks for is
// no longer the one the label keeps (its style changed, or was changed while the drawing
// was away), the label is re-attached: its first anchor takes the new code.
class PnLabelAnchoring {
public:
  // The anchor code of a label style: the pipe's anchor group (PnDbPipe::getAnchorGroup)
  // of the anchor points of the style's components that are in use and anchored on the
  // feature itself (their anchor component reads as the null id). 0x0800B174 for a style
  // that does not open as a land label style (a proxy neither) or has no such component;
  // components that do not open or read are passed over.
  static std::uint32_t resolveLabelStyleAnchor(const OxDbObjectId& styleId);

  // When the label's first anchor is of one of the kinds and the code its style asks for
  // differs from the label's anchor code, the label (made writable for the step: an open
  // for read upgraded, else opened for write as the host allows during a notice) gets the
  // code in a copy of its first anchor (applied) and as its anchor code; its open state is
  // restored afterwards. Nothing for a null label, a label without anchor, another kind, an
  // unchanged code, or a label that cannot be made writable.
  static void reattachLabelFeature(PnDbFeatureLabel* label, const std::vector<std::uint32_t>& anchorKinds);
};
