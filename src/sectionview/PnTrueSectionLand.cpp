// PnTrueSectionLand.cpp — the land module's section, sample line and section view queries of the true sections.
#include "sectionview/PnTrueSectionLand.h"

// The section base does not name its sample line yet: no section answers.
Oxad::ErrorStatus PnTrueSectionLand::sectionPolyline(const OxDbObjectId&, std::vector<OxGePoint3d>&) {
  return Oxad::eNotImplemented;
}

Oxad::ErrorStatus PnTrueSectionLand::sectionPosition(const OxDbObjectId&, const OxGePoint3d&, double&) {
  return Oxad::eNotImplemented;
}

bool PnTrueSectionLand::viewPoint(const OxDbObjectId&, double, double, double&, double&) { return false; }

double PnTrueSectionLand::verticalFactor(const OxDbObjectId&) { return 1.0; }
