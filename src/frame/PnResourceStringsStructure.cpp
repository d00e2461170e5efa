// PnResourceStringsStructure.cpp — texts of structures and of the network edit warning.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

// Ties numeric ids to the texts for structures and the network edit warning during static
// initialisation. Text 2106 holds one %s, so code formatting it must pass exactly one string.
const EvResStringTable g_structureStrings(getResourceModuleName(), {
    {2106, L"The style \"%s\" could not be found; the standard style is used."},
    {2107, L"No catalog size matches the size filter; the first size of the family is used."},
    {2127, L"A pipe network part was edited outside the layout commands; its stored analysis results may no longer hold."},
    {2141, L"Default"},
    {2142, L"Structure"},
    {2213, L"Pipe network"},
    {2221, L", "},
});

}  // namespace
