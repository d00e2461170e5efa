// PnCsiPipeStructure.cpp — the settings category's attribute schema.
#include "frame/PnCsiPipeStructure.h"

#include "frame/PnStructureSettings.h"

void PnCsiPipeStructure::registerAttributeSchema() {
  registerStructureSettingNames();
  registerStructureSettingTypes();
}
