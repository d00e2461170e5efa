// PnDbPipeReactor.cpp — the pipe reactor: refreshing connected parts, the base-services event, its end.
#include "pipe/PnDbPipeReactor.h"

#include "frame/PnServiceLookup.h"
#include "network/PnDbNetwork.h"
#include "ox/OxDbObject.h"
#include "ox/OxDbRegenQueue.h"
#include "ox/OxRxClass.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"
#include "pipe/PnPipeSlots.h"
#include "pnv/IPnAttributeBin.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnBaseServices.h"

OX_DEFINE_MEMBERS(PnDbPipeReactor, OxDbObjectReactor)

namespace {

// The pipe style's class; the style subsystem registers it under this name.
constexpr const wchar_t* kPipeStyleClassName = L"PnDbPipeStyle";

// The style's option, when the style opens as a pipe style: absent reads false.
bool styleOption(const OxDbObjectId& styleId, std::uint32_t option, bool& opened) {
  const PnOpenedObject<OxDbObject> style(styleId, OxDb::kForRead, oxrxFindOxRxClass(kPipeStyleClassName));
  opened = static_cast<bool>(style);
  const auto* bin = dynamic_cast<const IPnAttributeBin*>(style.get());
  if (bin == nullptr) return false;
  PnAttribute value(option);
  return bin->getAttribute(value, nullptr) != 0 && value.boolValue();
}

}  // namespace

void PnDbPipeReactor::detachAndDelete(OxDbObjectReactor* reactor, const OxDbObject* obj) {
  if (obj == nullptr) return;
  obj->removeReactor(reactor);
  delete reactor;
}

std::vector<OxDbObjectId> PnDbPipeReactor::partsToRefresh(const PnDbPipe& pipe) {
  // The host notifies after the pipe was closed: its data is read without an access check.
  const PnImpPipe* imp = PnImpPipe::cast(pipe.implementation());
  std::vector<OxDbObjectId> connected;
  if (imp == nullptr || imp->getConnectedPartIds(connected) != Oxad::eOk || connected.empty()) return {};
  bool styleOpened = false;
  const bool beyond = styleOption(imp->getStyleId(), kBeyondNullStructuresOption, styleOpened);
  if (!styleOpened) return {};
  std::vector<OxDbObjectId> queue = connected;
  if (!beyond) return queue;
  const auto isNullStructure = pnPipeSlots().isNullStructure;
  for (const OxDbObjectId& id : connected) {
    if (isNullStructure == nullptr || !isNullStructure(id)) continue;
    const PnOpenedObject<PnDbNetworkPart> structure(id, OxDb::kForRead);
    std::vector<OxDbObjectId> beyondIds;
    if (structure) structure->getConnectedPartIds(beyondIds);
    queue.insert(queue.end(), beyondIds.begin(), beyondIds.end());
  }
  return queue;
}

void PnDbPipeReactor::modified(const OxDbObject* obj) {
  const PnDbPipe* pipe = PnDbPipe::cast(obj);
  if (pipe == nullptr) return;
  if (!pipe->isUndoing() && !m_alternate)
    if (PnBaseServices* services = getBaseServices()) services->postObjectEvent(pipe->objectId(), kModifiedEvent);
  if (const std::vector<OxDbObjectId> queue = partsToRefresh(*pipe); !queue.empty()) oxdbQueueForRegen(queue);
  if (PnOpenedObject<PnDbNetwork> network(PnImpPipe::cast(pipe->implementation())->getNetworkId(), OxDb::kForRead);
      network)
    network->warnOnEditOutsideLayout();
  m_alternate = !m_alternate;
}
