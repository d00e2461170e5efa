// PnCsiPipeStructure.cpp — the settings category's attribute initializer.
#include "frame/PnCsiPipeStructure.h"

#include "frame/PnNetworkAppNames.h"
#include "pnv/PnAttributeInitializer.h"

namespace {

const PnAttributeInitializerT<PnCsiPipeStructure> g_attributeInitializer(kPnCsiPipeStructureGroup);

}  // namespace

// The settings' schema belongs to the command settings of this category and is added with
// them; until then the category registers no attributes.
void PnCsiPipeStructure::registerAttributeSchema() {}
