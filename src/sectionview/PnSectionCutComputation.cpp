// PnSectionCutComputation.cpp — the sample line's section against a part's box.
#include "sectionview/PnSectionCutComputation.h"

// Not built yet: no part is reported as met.
bool intersectStructureWithSampleLine(const PnDbSampleLine&, const PnDbStructure&, PnSectionSampleLineHit&) {
  return false;
}

bool intersectPipeWithSampleLine(const PnDbSampleLine&, const PnDbPipe&, PnSectionSampleLineHit&) { return false; }
