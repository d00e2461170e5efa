// PnResourceStringsCatalogTools.cpp — texts of the catalog table tools' messages.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_catalogToolStrings(getResourceModuleName(), {
    // The script host of calculated columns cannot evaluate expressions.
    {1227, L"Calculated part catalog columns cannot be evaluated: the expression script host is not available."},
    // A family table column with an unknown data type: 1233, 1219, then the attribute's text.
    {1233, L"A part family table column was skipped: "},
    {1219, L"unknown data type "},
});

}  // namespace
