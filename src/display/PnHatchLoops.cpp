// PnHatchLoops.cpp — the quadrilateral hatch loop, patterns from hatch properties, loops as outlines.
#include "display/PnHatchLoops.h"

#include <memory>
#include <vector>

#include "ev/EvHatchComponent.h"
#include "ox/OxDbHatch.h"
#include "ox/OxGeCircArc2d.h"
#include "ox/OxGeLineSeg2d.h"

// Translates between hatch loops and plain geometry: four corners become an external loop, and
// existing loops become outline rings. The pattern is set separately from the boundary, so a hatch
// built here needs both calls.
Oxad::ErrorStatus appendQuadrilateralHatchLoop(OxDbHatch& hatch, const OxGePoint2d& p1, const OxGePoint2d& p2,
                                               const OxGePoint2d& p3, const OxGePoint2d& p4) {
  const OxGePoint2d corners[] = {p1, p2, p3, p4};
  std::vector<std::unique_ptr<OxGeCurve2d>> edges;
  std::vector<int> types;
  for (int i = 0; i < 4; ++i) {
    const OxGePoint2d& from = corners[i];
    // The remainder closes the loop: for i = 3 the index is 4 % 4 = 0, so the last edge ends at
    // p1.
    const OxGePoint2d& to = corners[(i + 1) % 4];
    auto edge = std::make_unique<OxGeLineSeg2d>(from, to);
    if (edge == nullptr) return Oxad::eOutOfMemory;
    edges.push_back(std::move(edge));
    types.push_back(OxDbHatch::kLine);
  }
  // With p1 (0,0) and p3 (4,2) the origin is (2,1). It is set before the append, so it changes
  // even if the append then fails.
  hatch.setOrigin(OxGePoint2d((p1.x + p3.x) * 0.5, (p1.y + p3.y) * 0.5));
  return hatch.appendLoop(OxDbHatch::kExternal, std::move(edges), types);
}

void setHatchPattern(OxDbHatch& hatch, const EvHatchComponent& properties) {
  switch (properties.patternType()) {
    case 3: hatch.setPattern(OxDbHatch::kPreDefined, L"SOLID"); break;
    case 1:
      hatch.setPatternScale(properties.scale());
      hatch.setPattern(OxDbHatch::kPreDefined, properties.patternName());
      break;
    case 0:
      // User-defined lines have no name to look up; spacing and crossing describe them.
      hatch.setPatternSpacing(properties.spacing());
      hatch.setPatternDouble(properties.isDouble());
      hatch.setPattern(OxDbHatch::kUserDefined, L"");
      break;
    default: hatch.setPattern(OxDbHatch::kCustomDefined, properties.patternName());
  }
}

EvPlanOutline hatchLoopOutline(const OxDbHatch& hatch) {
  EvPlanOutline outline;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    std::vector<EvPlanRing::Piece> pieces;
    for (const auto& edge : hatch.loopAt(i).edges) {
      // The edge's runtime type selects the piece; an edge that is neither a line segment nor a
      // circular arc adds none.
      if (const auto* segment = dynamic_cast<const OxGeLineSeg2d*>(edge.get())) pieces.emplace_back(*segment);
      else if (const auto* arc = dynamic_cast<const OxGeCircArc2d*>(edge.get())) pieces.emplace_back(*arc);
    }
    outline.appendRing(EvPlanRing(pieces));
  }
  return outline;
}
