// PnImpStructureProfileLabel.cpp — registration and reading of PnImpStructureProfileLabel.
#include "labels/PnImpStructureProfileLabel.h"

#include "ev/EvClassReadScope.h"

// Registers the class and reads its record, opening the class's read scope before the shared part
// profile reader takes the fields.
PN_DEFINE_IMP_CLASS(PnImpStructureProfileLabel, PnImpPartProfileLabel)

Oxad::ErrorStatus PnImpStructureProfileLabel::vexInFields(OxDbDwgFiler* filer, std::int16_t version) {
  const EvClassReadScope scope(filer, kClassName);
  return readPartProfileLabelFields(filer, version);
}
