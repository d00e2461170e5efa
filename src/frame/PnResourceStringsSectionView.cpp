// PnResourceStringsSectionView.cpp — texts of section-view parts: the class id the host knows the section pipe network by.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_sectionViewStrings(getResourceModuleName(), {
    // The section pipe network's COM class id.
    {1177, L"{26B2C896-ED2B-48A7-B191-F617311D81F8}"},
});

}  // namespace
