// PnTrueSectionDrawRequest.h — what the section network's display asks the true sections to draw.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"
#include "ox/OxGePoint3d.h"

class OxDbObject;

// One part in one section view: the style it is drawn with, and the positions of its cut
// points with, parallel to them, the selection marker of each.
struct PnTrueSectionDrawRequest {
  OxDbObjectId sectionViewId;
  OxDbObjectId partId;
  const OxDbObject* style = nullptr;
  std::vector<OxGePoint3d> positions;
  std::vector<std::int64_t> markers;
};
