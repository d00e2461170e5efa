// PnImpGraphProfileNetworkPartBase.cpp — registration of PnImpGraphProfileNetworkPartBase.
#include "profileview/PnImpGraphProfileNetworkPartBase.h"

#include <string>

#include "ev/EvReferenceCollector.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnOpenedObject.h"
#include "profileview/PnProfileNetworkPartEraseToggle.h"

// Carries out a profile-view part's operations through the network part it stands for. The id in
// m_networkPartId is the only state the methods share: each call that needs the network part opens
// it afresh, for write in erase and for read elsewhere. A part that does not open is no error; the
// caller then gets eOk, a null id, no listing or a shorter set of references.
PN_DEFINE_VERSIONED_IMP_CLASS(PnImpGraphProfileNetworkPartBase, PnImpEnt)

namespace {

template <class T>
using Opened = PnOpenedObject<T>;

}  // namespace

Oxad::ErrorStatus PnImpGraphProfileNetworkPartBase::erase(bool erasing) {
  if (!erasing) return Oxad::eOk;
  const Opened<PnDbNetworkPartBase> networkPart(m_networkPartId, OxDb::kForWrite);
  if (!networkPart) return Oxad::eOk;
  // The views drop this part; the part is going already, so the network part must not
  // erase it once its list runs empty.
  const PnProfileNetworkPartEraseToggle keep(networkPart.get(), false);
  networkPart->removeAllProfileViews();
  return Oxad::eOk;
}

void PnImpGraphProfileNetworkPartBase::list() const {
  const Opened<PnDbNetworkPartBase> networkPart(m_networkPartId, OxDb::kForRead);
  if (!networkPart) return;
  OxEdCommandLine::print(L"\n" + std::wstring(networkPart->isA()->name()) + L" " +
                         std::wstring(networkPart->getName()) + L"\n");
}

OxDbObjectId PnImpGraphProfileNetworkPartBase::getNetworkId() const {
  const Opened<PnDbNetworkPartBase> networkPart(m_networkPartId, OxDb::kForRead);
  return networkPart ? networkPart->getNetworkId() : OxDbObjectId::kNull;
}

void PnImpGraphProfileNetworkPartBase::collectReferences(EvReferenceCollector& collector) const {
  // Filed before the open, so the network part's id is reported even when the part itself does not
  // open; only the style and the views are then left out.
  collector.addFirst(m_networkPartId);
  const Opened<PnDbNetworkPart> networkPart(m_networkPartId, OxDb::kForRead);
  if (!networkPart) return;
  const OxDbObjectId styleId = networkPart->getStyleId();
  if (!styleId.isNull()) collector.addSecond(styleId);
  for (const OxDbObjectId& viewId : networkPart->getProfileViewIds()) collector.addFourth(viewId);
}
