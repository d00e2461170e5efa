// PnProfileNetworkPartEraseToggle.cpp — a scoped change of a network part's erase-on-last-view flag.
#include "profileview/PnProfileNetworkPartEraseToggle.h"

#include "parts/PnDbNetworkPartBase.h"
#include "parts/PnImpNetworkPartBase.h"

namespace {

PnImpNetworkPartBase* flagHolder(PnDbNetworkPartBase* part) {
  return part != nullptr ? PnImpNetworkPartBase::cast(part->implementation()) : nullptr;
}

}  // namespace

PnProfileNetworkPartEraseToggle::PnProfileNetworkPartEraseToggle(PnDbNetworkPartBase* networkPart,
                                                                 bool erasesOnLastView)
    : m_networkPart(networkPart) {
  // The setter hands back the old value, so one call both changes the flag and saves it.
  if (PnImpNetworkPartBase* imp = flagHolder(m_networkPart)) m_previous = imp->setOwnsProfileViewPart(erasesOnLastView);
}

// The implementation is looked up again here, so the part must outlive this object. Nested toggles
// on one part unwind in reverse order, which brings back the first value.
PnProfileNetworkPartEraseToggle::~PnProfileNetworkPartEraseToggle() {
  if (PnImpNetworkPartBase* imp = flagHolder(m_networkPart)) imp->setOwnsProfileViewPart(m_previous);
}
