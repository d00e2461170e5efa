// PnvBaseStrings.cpp — the family base module's texts that the module shows: length-unit names and mapping reports.
#include "ev/EvResMgr.h"
#include "pnv/PnvBaseModuleLoad.h"

namespace {

const EvResStringTable g_pnvBaseStrings(kPnvBaseAppName, {
    {20471, L"Centimeters"},
    {20715, L"ft"},
    {20718, L"Feet"},
    {20721, L"in"},
    {20749, L"Meters"},
    {20751, L"Millimeters"},
    {20913, L"cm"},
    {20946, L"Inches"},
    {20960, L"m"},
    {20969, L"mm"},
    {21383, L"Property mapping"},
    {21387, L"%s was matched to a part with the help of default values."},
    {21400, L"No part of the parts list matches %s; it is left as it was."},
    {21401, L"No part name could be found from the mapping's default values."},
});

}  // namespace
