// PnDbAlignment.h — the land module's alignment class as network parts refer to it.
#pragma once
#include "land/PnDbLandReference.h"

// A horizontal alignment: parts and networks name it as their reference alignment,
// and show its name.
class PnDbAlignment : public PnDbLandReference {
  OX_DECLARE_MEMBERS(PnDbAlignment)
public:
  static OxRxObject* create() { return new PnDbAlignment; }
  ~PnDbAlignment() override = default;

protected:
  // A change of the alignment's geometry is reported with the land module's mask.
  std::uint32_t dataChangeDescription() const override { return PnLandChange::kAlignmentGeometryChanged; }
};
