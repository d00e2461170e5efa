// PnResourceStringsCatalogMaintenance.cpp — texts of the catalog writers, the table templates and regeneration.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_catalogMaintenanceStrings(getResourceModuleName(), {
    // A table template did not load: the text, a blank line, the template's path.
    {1231, L"The part family table template could not be loaded:"},
    // Regeneration summary lines; the table file's path relative to the catalog folder
    // follows the first text, the second text follows the path.
    {1115, L"Added: "},
    {1151, L"Skipped: "},
    {1128, L" (a part with its part ID is in the catalog already)"},
    {1038, L"Failed: "},
    {1083, L" (the part could not be added to the catalog)"},
    {1046, L" (its part domain is not the catalog's)"},
    {1127, L" (not a valid part family table file)"},
    // The last summary line: the text, the catalog folder, the catalog file's name.
    {1126, L"Regenerated catalog: "},
    // The command-line report (1224 starts the validation report too): 1224, the
    // catalog's description, 1214 or 1213 with the number of parts added; on problems 1220
    // and up to ten file titles (1234 after the tenth); then 1221 and the summary's folder.
    {1224, L"Part catalog: "},
    {1214, L" - %d part families added."},
    {1213, L" - %d part families added; some table files had problems.\n"},
    {1220, L"Table files that failed:\n"},
    {1234, L"and more, listed in the summary.\n"},
    {1221, L"The regeneration summary is in "},
    // The pass failed: the text, a blank line, the catalog folder.
    {1228, L"The part catalog could not be regenerated:"},
});

}  // namespace
