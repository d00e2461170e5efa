// PnHatchLoops.cpp — the quadrilateral hatch loop.
#include "display/PnHatchLoops.h"

#include <memory>
#include <vector>

#include "ox/OxDbHatch.h"
#include "ox/OxGeLineSeg2d.h"

Oxad::ErrorStatus appendQuadrilateralHatchLoop(OxDbHatch& hatch, const OxGePoint2d& p1, const OxGePoint2d& p2,
                                               const OxGePoint2d& p3, const OxGePoint2d& p4) {
  const OxGePoint2d corners[] = {p1, p2, p3, p4};
  std::vector<std::unique_ptr<OxGeCurve2d>> edges;
  std::vector<int> types;
  for (int i = 0; i < 4; ++i) {
    const OxGePoint2d& from = corners[i];
    const OxGePoint2d& to = corners[(i + 1) % 4];
    auto edge = std::make_unique<OxGeLineSeg2d>(from, to);
    if (edge == nullptr) return Oxad::eOutOfMemory;
    edges.push_back(std::move(edge));
    types.push_back(OxDbHatch::kLine);
  }
  hatch.setOrigin(OxGePoint2d((p1.x + p3.x) * 0.5, (p1.y + p3.y) * 0.5));
  return hatch.appendLoop(OxDbHatch::kExternal, std::move(edges), types);
}
