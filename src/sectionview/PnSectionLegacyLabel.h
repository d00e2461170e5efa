// PnSectionLegacyLabel.h — a section label read from an old drawing, kept until it is made a label object.
#pragma once
#include <memory>

#include "land/PnLandLegacyItem.h"
#include "ox/OxGeVector3d.h"

struct PnSectionLegacyLabel {
  OxGeVector3d direction;
  double ratio = 0.0;
  std::unique_ptr<PnLandLegacyItem> data;  // the land module's label data, with its own filing
};
