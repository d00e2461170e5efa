// PnLandBandStrings.cpp — the land module's texts of band components and band properties.
#include "ev/EvResMgr.h"
#include "land/PnLandModuleLoad.h"

namespace {

const EvResStringTable g_bandStrings(kPnLandAppName, {
    {1881, L"Title Label Style"},
    {5393, L"Band Title"},
    {5440, L"Band Frame"},
    {5441, L"Band Text"},
});

}  // namespace
