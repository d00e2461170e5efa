// PnTrueSectionLand.cpp — the land module's section, sample line and section view queries of the true sections.
#include "sectionview/PnTrueSectionLand.h"

#include <memory>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSection.h"
#include "land/PnDbSectionView.h"
#include "parts/PnOpenedObject.h"

namespace {

// The section's sample line, opened for read through the typed open of the section.
Oxad::ErrorStatus openSampleLine(const OxDbObjectId& sectionId, std::unique_ptr<PnOpenedObject<PnDbSampleLine>>& line) {
  const PnOpenedObject<PnDbSection> section(sectionId, OxDb::kForRead, PnOpenedObject<PnDbSection>::Typed{});
  if (!section) return section.status();
  line = std::make_unique<PnOpenedObject<PnDbSampleLine>>(section->sampleLineId(), OxDb::kForRead);
  return line->status();
}

}  // namespace

// A line without a polyline of its own (no leg) gives no vertices.
Oxad::ErrorStatus PnTrueSectionLand::sectionPolyline(const OxDbObjectId& sectionId, std::vector<OxGePoint3d>& vertices) {
  vertices.clear();
  std::unique_ptr<PnOpenedObject<PnDbSampleLine>> line;
  if (const Oxad::ErrorStatus es = openSampleLine(sectionId, line); es != Oxad::eOk) return es;
  std::vector<int> tags;
  if ((*line)->getPolyline(vertices, tags) != Oxad::eOk) vertices.clear();
  return Oxad::eOk;
}

Oxad::ErrorStatus PnTrueSectionLand::sectionPosition(const OxDbObjectId& sectionId, const OxGePoint3d& point,
                                                     double& offset) {
  std::unique_ptr<PnOpenedObject<PnDbSampleLine>> line;
  if (const Oxad::ErrorStatus es = openSampleLine(sectionId, line); es != Oxad::eOk) return es;
  return (*line)->getOffset(point, offset);
}

bool PnTrueSectionLand::viewPoint(const OxDbObjectId& sectionViewId, double offset, double elevation, double& x,
                                  double& y) {
  const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead);
  if (!view) return false;
  bool ok = false;
  return view->convertToView(0.0, offset, elevation, x, y, ok) == Oxad::eOk && ok;
}

double PnTrueSectionLand::verticalFactor(const OxDbObjectId& sectionViewId) {
  const PnOpenedObject<PnDbSectionView> view(sectionViewId, OxDb::kForRead);
  return view ? view->verticalFactor() : 1.0;
}
