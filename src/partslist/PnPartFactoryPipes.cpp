// PnPartFactoryPipes.cpp — pipe definitions: the record and the centred cross-section profile.
#include "partslist/PnPartFactoryPipes.h"

#include "ev/EvCurveSet.h"
#include "ev/EvOpenScope.h"
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"
#include "ox/OxGeMatrix2d.h"
#include "parts/PnDbNetworkPartDef.h"
#include "parts/PnNetworkPartViewDef.h"
#include "partslist/PnPartFactoryRecord.h"
#include "siblings/PnParamPartClasses.h"

// Takes the first profile of the content drawing, so it must run before that drawing is released.
// Null means there is no profile or it doesn't open.
std::unique_ptr<EvCurveSet> PnPartFactoryPipes::getCrossSectionProfile() const {
  const std::vector<OxDbObjectId>& profiles = m_colInformation.list(PnColInformation::eProfiles);
  if (profiles.empty()) return nullptr;
  const EvReadScope<PnParamProfile> profile(profiles.front());
  if (!profile.isOpen()) return nullptr;
  PnParamProfileShape shape = profile->getProfileShape(OxGeMatrix2d());
  // The shift below is worked out from the extents, so they must be current first. Extents of 2 to
  // 6 in x give a shift of -4 and end at -2 to 2, centred on the origin.
  if (shape.extentsOutOfDate) shape.computeExtents();
  shape.moveBy(OxGeVector2d(-(shape.minExtent.x + shape.maxExtent.x) / 2.0,
                            -(shape.minExtent.y + shape.maxExtent.y) / 2.0));
  auto curves = std::make_unique<EvCurveSet>();
  const OxGeVector3d normal(0.0, 0.0, 1.0);
  if (shape.isCircle) {
    curves->addCircle(OxGeCircArc3d(OxGePoint3d(shape.center.x, shape.center.y, 0.0), normal,
                                    OxGeVector3d(1.0, 0.0, 0.0), shape.radius),
                      0);
    return curves;
  }
  const std::size_t count = shape.polygon.size();
  for (std::size_t i = 0; count > 1 && i < count; ++i) {
    const OxGePoint2d& a = shape.polygon[i];
    // The modulo closes the outline: with four points, the last segment runs from point 3 back to
    // point 0. Fewer than two points give an empty curve set, not null.
    const OxGePoint2d& b = shape.polygon[(i + 1) % count];
    curves->addLine(OxGeLineSeg3d(OxGePoint3d(a.x, a.y, 0.0), OxGePoint3d(b.x, b.y, 0.0)), 0);
  }
  return curves;
}

// Opens m_partDefId, which createPart has set by assigning the definition beforehand. Without a
// profile the view definition isn't touched and the status stays 0.
void PnPartFactoryPipes::createPartBody(int& status, const OxDbObjectId&) {
  status = 0;
  const std::unique_ptr<EvCurveSet> profile = getCrossSectionProfile();
  if (profile != nullptr) {
    EvWriteScope<PnDbNetworkPartDef> definition(m_partDefId);
    status = definition.status();
    if (definition.isOpen()) {
      PnNetworkPartViewDef* view = definition->getViewDefForWrite();
      view->setDescription(EvResMgr::loadString(getResourceModuleName(), PnPartFactoryRecord::kBodyTitleResource));
      view->setShape(profile.get());
    }
  }
  m_partComplete = false;
}

// Reached in createPart only when an existing definition is reused; a newly built body leaves the
// flag false.
void PnPartFactoryPipes::completePart(int& status) {
  status = 0;
  m_partComplete = true;
}

void PnPartFactoryPipes::fillPartRecord(int& status, const OxDbObjectId& partDefId) {
  PnPartFactoryRecord::fill(status, *this, partDefId, nullptr);
}
