// PnResourceStringsCatalogFamily.cpp — texts of the part-family table operations.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_catalogFamilyStrings(getResourceModuleName(), {
    // The value a calculated column holds when it stands for no value: its expression is
    // part of a reference cycle, or it failed to evaluate for a size.
    {1109, L"#N/A"},
    // The value a column's texts take when the column becomes a text column.
    {1139, L"Undefined"},
    // Calculated columns that reference each other: 1225, the column's code, 1226, the expression.
    {1225, L"The calculated column "},
    {1226, L" references itself through other calculated columns: "},
});

}  // namespace
