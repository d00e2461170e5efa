// PnResourceStringsCatalogFamily.cpp — texts of the part-family table operations.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_catalogFamilyStrings(getResourceModuleName(), {
    // The value a calculated column takes when its expression is part of a reference cycle.
    {1109, L"#CYCLE"},
    // The value a column's texts take when the column becomes a text column.
    {1139, L"Undefined"},
    // Calculated columns that reference each other: 1225, the column's code, 1226, the expression.
    {1225, L"The calculated column "},
    {1226, L" references itself through other calculated columns: "},
});

}  // namespace
