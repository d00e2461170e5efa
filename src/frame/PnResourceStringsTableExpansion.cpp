// PnResourceStringsTableExpansion.cpp — texts of family table lookups, expansions and their diagnostic files.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_tableExpansionStrings(getResourceModuleName(), {
    // Column kinds, the third heading line of an expanded table's dump.
    {1015, L"Calculated"},
    {1025, L"Basic Table"},
    {1028, L"Constant"},
    {1029, L"Constant List"},
    {1125, L"Range List"},
    {1136, L"Run-time Appended"},
    {1137, L"Run-time Calculated"},
    {1140, L"Undefined"},
    // Description of the catalog-id column a loaded family table is stamped with.
    {1032, L"Catalog ID"},
    // Description of the custom-size field every expanded size record ends with.
    {1033, L"Custom Size"},
    // A file was not written (a diagnostic dump, a family table, a catalog file): the
    // text, line feeds, then the path.
    {1230, L"The file was not written:"},
    {1235, L"A size record could not be written to its diagnostic file:"},
    // A calculated column's value could be stored neither as a result nor as a literal;
    // the part name follows.
    {1232, L"A calculated column of the part family table could not be evaluated. Part: "},
});

}  // namespace
