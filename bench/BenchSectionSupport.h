// BenchSectionSupport.h — a straight sample line with its section pipe network and section views, for the section benchmarks.
#pragma once
#include <vector>

#include "land/PnDbSampleLine.h"
#include "land/PnDbSectionView.h"
#include "land/PnLandSectionViewFrame.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "sectionview/PnDbSectionPipeNetwork.h"

namespace pnbench {

struct SectionSetup {
  OxDbObjectId lineId;
  OxDbObjectId sectionId;
  std::vector<OxDbObjectId> views;
};

// A sample line along x over [0, length] (its centre in the middle), a section pipe network
// on it and `views` section views of the line stacked 50 apart, each showing offsets
// beyond the line's length and elevations 0 to 20 at the factor `factorOf(view index)`.
template <class Factor>
SectionSetup addSectionWithViews(OxDbDatabase& db, double length, int views, Factor factorOf) {
  SectionSetup setup;
  auto* line = new PnDbSampleLine;
  line->setGeometry({{-1.0, 0.0}}, {length / 2.0, 0.0}, {{length + 1.0, 0.0}});
  oxdbAppendToModelSpace(&db, line, setup.lineId);
  auto* section = new PnDbSectionPipeNetwork;
  section->setSampleLineId(setup.lineId);
  oxdbAppendToModelSpace(&db, section, setup.sectionId);
  for (int v = 0; v < views; ++v) {
    OxDbObjectId viewId;
    oxdbAppendToModelSpace(&db, new PnDbSectionView, viewId);
    PnLandSectionViewFrame frame;
    frame.viewId = viewId;
    frame.location = OxGePoint3d(0.0, 50.0 * v, 0.0);
    frame.offsetLow = -length / 2.0 - 2.0;
    frame.offsetHigh = length / 2.0 + 2.0;
    frame.elevationLow = 0.0;
    frame.elevationHigh = 20.0;
    frame.verticalExaggeration = factorOf(v);
    {
      // Appended, the view is closed: its frame is set through a write opening.
      PnOpenedObject<PnDbSectionView> opened(viewId, OxDb::kForWrite);
      opened->setFrame(frame);
      opened->setSampleLine(setup.lineId);
    }
    PnOpenedObject<PnDbSampleLine> opened(setup.lineId, OxDb::kForWrite);
    opened->addSectionViewId(viewId);
    setup.views.push_back(viewId);
  }
  return setup;
}

}  // namespace pnbench
