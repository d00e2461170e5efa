// PnLandExternalDrawings.h — which drawing each external-reference block of the land module stands for.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// When the land module attaches another drawing as an external reference, the block that
// stands for it is noted here with that drawing; detaching forgets it. Labels whose view
// lies in such a drawing follow the block's events by it.
class PnLandExternalDrawings {
public:
  static void attach(const OxDbObjectId& blockId, OxDbDatabase* drawing);
  static void detach(const OxDbObjectId& blockId);
  // The drawing the block stands for: the id of a block definition, or of a block
  // reference (its definition's); null when it stands for none.
  static OxDbDatabase* drawingOf(const OxDbObjectId& blockId);
};
