// PnResourceStringsSectionView.cpp — texts of section-view parts: the class id the host knows the section projection part by.
#include "ev/EvResMgr.h"
#include "frame/PnResourceModule.h"

namespace {

const EvResStringTable g_sectionViewStrings(getResourceModuleName(), {
    {1157, L"{2B94B34A-0BE5-48FE-95BD-30FFC0A2B8DD}"},
});

}  // namespace
