// PnPressurePipesStrings.cpp — the pressure-pipe module's texts that gravity pipes show for their crossings of profiles.
#include "ev/EvResMgr.h"

namespace {

// The pressure-pipe module's resource library, loaded with it; gravity pipes name their
// crossing attributes' texts in it.
const EvResStringTable g_pressurePipeStrings(L"PnPressurePipes130", {
    {1001, L"Crossing Station"},
    {1002, L"The station where the pipe crosses the profile"},
    {1003, L"Crossing Outside Top Elevation"},
    {1004, L"The outside top elevation where the pipe crosses"},
    {1005, L"Crossing Crown Elevation"},
    {1006, L"The crown elevation where the pipe crosses"},
    {1007, L"Crossing Centerline Elevation"},
    {1008, L"The centreline elevation where the pipe crosses"},
    {1009, L"Crossing Invert Elevation"},
    {1010, L"The invert elevation where the pipe crosses"},
    {1011, L"Crossing Outside Bottom Elevation"},
    {1012, L"The outside bottom elevation where the pipe crosses"},
});

}  // namespace
