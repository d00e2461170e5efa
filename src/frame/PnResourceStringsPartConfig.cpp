// PnResourceStringsPartConfig.cpp — texts of the part configuration reader and of new catalog fields.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_partConfigStrings(getResourceModuleName(), {
    // A parameter declaration that cannot be used: 1243, then 1217, the parameter's name
    // and two line feeds when it has one; a known context whose standard field differs
    // adds 1239 and 1240 (code) or 1237 (data type). A required or optional parameter
    // without a usable context: 1243, then the context text.
    {1243, L"The part parameter configuration holds an entry that cannot be used. "},
    {1217, L"Parameter: "},
    {1239, L"Its field context already has a standard field with "},
    {1240, L"another code."},
    {1237, L"another data type."},
    // Starting texts of new text fields and of the material.
    {1150, L"Unspecified"},
    {1030, L"Unspecified Material"},
});

}  // namespace
