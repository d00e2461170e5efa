// PnResourceStringsSectionView.cpp — texts of section-view parts: the class ids the host knows the section projection part and the section pipe network by.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_sectionViewStrings(getResourceModuleName(), {
    {1157, L"{2B94B34A-0BE5-48FE-95BD-30FFC0A2B8DD}"},
    // The section pipe network's COM class id.
    {1177, L"{26B2C896-ED2B-48A7-B191-F617311D81F8}"},
});

}  // namespace
