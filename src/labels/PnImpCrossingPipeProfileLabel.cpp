// PnImpCrossingPipeProfileLabel.cpp — registration and reading of PnImpCrossingPipeProfileLabel.
#include "labels/PnImpCrossingPipeProfileLabel.h"

#include "ev/EvClassReadScope.h"

// Reads the shared pipe profile label fields inside a class read scope opened under this class's
// name, adding no fields itself.
PN_DEFINE_IMP_CLASS(PnImpCrossingPipeProfileLabel, PnImpPipeProfileLabelBase)

Oxad::ErrorStatus PnImpCrossingPipeProfileLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  return readPipeProfileLabelFields(filer, version);
}
