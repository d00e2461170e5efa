// PnResourceStringsPartOperations.cpp — texts of resizing and swapping parts and of the property maps' bench types.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_partOperationStrings(getResourceModuleName(), {
    // Structure bench types 0 to 5 as property maps show them.
    {2514, L"No bench"},
    {2515, L"Flat bench"},
    {2516, L"Sloped bench, one side"},
    {2517, L"Sloped bench, both sides"},
    {2518, L"Half-pipe channel"},
    {2519, L"Full-pipe channel"},
    // A structure that could not be fitted to its pipes after taking another size.
    {2521, L"The structure was given its new size but could not be fitted to its pipes."},
    // A structure's height outside its family's range (%s: the structure's name).
    {2534, L"The height of structure %s lies outside its family's range; the nearest height the family allows is used."},
});

}  // namespace
