// PnImpPipeProfileLabel.cpp — registration and reading of PnImpPipeProfileLabel.
#include "labels/PnImpPipeProfileLabel.h"

#include "ev/EvClassReadScope.h"

// Registers the class and reads its record in a read scope of its own name, calling the inherited
// field reader directly so that the base's vexInFields opens no second scope.
PN_DEFINE_IMP_CLASS(PnImpPipeProfileLabel, PnImpPipeProfileLabelBase)

Oxad::ErrorStatus PnImpPipeProfileLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  return readPipeProfileLabelFields(filer, version);
}
