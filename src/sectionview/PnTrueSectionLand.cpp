// PnTrueSectionLand.cpp — the land module's section, sample line and section view queries of the true sections.
#include "sectionview/PnTrueSectionLand.h"

#include "land/PnDbSectionView.h"
#include "parts/PnOpenedObject.h"

// The section base does not name its sample line yet: no section answers.
Oxad::ErrorStatus PnTrueSectionLand::sectionPolyline(const OxDbObjectId&, std::vector<OxGePoint3d>&) {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnTrueSectionLand::sectionPosition(const OxDbObjectId&, const OxGePoint3d&, double&) {
  return Oxad::eNotImplemented;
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
