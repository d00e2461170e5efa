// PnCsiPipeStructure.cpp — the settings category's attribute schema.
#include "frame/PnCsiPipeStructure.h"

// The settings' schema belongs to the command settings of this category and is added with
// them; until then the category registers no attributes.
void PnCsiPipeStructure::registerAttributeSchema() {}
