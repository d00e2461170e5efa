// PnResourceStringsProfileBand.cpp — texts of the pipe-network band style and its default label styles.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

// Supplies the texts of the pipe-network band style under the module's resource name. Pipe and
// structure tick settings run in parallel: adding 8 to a pipe id from 1393 to 1398 gives the
// matching structure id, so 1394 pairs with 1402. The first two break the pattern, since 1391
// pairs with 1400 and 1392 with 1399. "Start: " and "End: " keep their trailing space, and 1153 is
// a class id, not display text.
const EvResStringTable g_profileBandStrings(getResourceModuleName(), {
    {1008, L"Network Data"},
    {1153, L"{374816DB-CD23-4B73-9D6C-AE5FE502899B}"},
    {1301, L"Title Label Style"},
    {1391, L"Pipe Small Ticks At Band Middle"},
    {1392, L"Pipe Location Label Style"},
    {1393, L"Pipe Tick To Full Band Height"},
    {1394, L"Pipe Bottom Tick Size"},
    {1395, L"Pipe Middle Tick Size"},
    {1396, L"Pipe Top Tick Size"},
    {1397, L"Pipe Small Ticks At Band Bottom"},
    {1398, L"Pipe Small Ticks At Band Top"},
    {1399, L"Structure Location Label Style"},
    {1400, L"Structure Small Ticks At Band Middle"},
    {1401, L"Structure Tick To Full Band Height"},
    {1402, L"Structure Bottom Tick Size"},
    {1403, L"Structure Middle Tick Size"},
    {1404, L"Structure Top Tick Size"},
    {1405, L"Structure Small Ticks At Band Bottom"},
    {1406, L"Structure Small Ticks At Band Top"},
    {1993, L"Structure Location Labels"},
    {1994, L"Pipe Location Labels"},
    {1995, L"Pipe Slope Line"},
    {1996, L"Structure Location Ticks"},
    {1997, L"Pipe Location Ticks"},
    {2143, L"Pipe Network Title"},
    {2154, L"Pipe Network Band Style"},
    {2202, L"Pipe Elevations"},
    {2203, L"End: "},
    {2204, L"Pipe Slope and Length"},
    {2205, L"Start: "},
    {6563, L"Structure Station"},
});

}  // namespace
