// PnImpStructureResize.cpp — a structure asking for a new part size, losing one connected part, and being erased.
#include <algorithm>

#include "network/PnDbNetwork.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnNetworkPartEditSet.h"
#include "parts/PnPartDataIds.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnvAttributeRegistry.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"
#include "structure/PnStructureSlots.h"
#include "structure/PnStructureStatus.h"

Oxad::ErrorStatus PnImpStructure::resizePart(bool resizeFlag, bool followUp) {
  PnDbStructure* structure = PnDbStructure::cast(ownerObject());
  if (structure == nullptr) return Oxad::eOk;
  const auto resize = pnStructureSlots().resizeStructure;
  const Oxad::ErrorStatus status = resize ? resize(structure, resizeFlag) : Oxad::eNotImplemented;
  // The update in the network follows whatever the resize gave; its status is its own.
  if (followUp) {
    Oxad::ErrorStatus updated = Oxad::eOk;
    structure->updatePart(updated);
  }
  return status;
}

Oxad::ErrorStatus PnImpStructure::disconnectPart(const OxDbObjectId& partId) {
  const int slot = findSlotConnectedTo(partId);
  if (slot == 0) return PnPartStatus::eSlotNotFound;
  if (disconnectSlot(slot) != Oxad::eOk) return PnStructureStatus::eDisconnectFailed;
  PnDbStructure* structure = PnDbStructure::cast(ownerObject());
  if (structure == nullptr) return Oxad::eOk;
  const int left = getConnectedCount();
  if (getPartType() == PnDbStructure::kNullStructurePartType && left < 2) {
    // A null structure only stands for a join of two pipes.
    structure->erase();
    return Oxad::eOk;
  }
  if (left >= 1) resizePart(true, false);
  return Oxad::eOk;
}

Oxad::ErrorStatus PnImpStructure::onErase(bool erasing) {
  if (erasing) {
    std::vector<OxDbObjectId> connectors;
    getConnectorIds(connectors);
    for (int k = 1; k <= static_cast<int>(connectors.size()); ++k) PnDbNetworkPartConnector::disconnect(k, connectors);
    if (PnOpenedObject<PnDbNetwork> network(getNetworkId(), OxDb::kForWrite); network)
      network->removeStructureId(structureId());
  }
  return PnImpNetworkPart::onErase(erasing);
}

// --- Setters that ask for a new size. ------------------------------------------------------

namespace {

// The read-only flag of an attribute's type information, which holds for every structure
// (only when the attribute has type information).
void setAttributeReadOnly(std::uint32_t attributeId, bool readOnly) {
  if (PnAttributeTypeInfo* info = PnvAttributeRegistry::instance().getTypeInfoForEdit(attributeId))
    info->setReadOnly(readOnly);
}

}  // namespace

Oxad::ErrorStatus PnImpStructure::setControlSumpByAndResize(std::uint32_t control) {
  m_sumpControl = control;
  // By elevation the depth follows, by depth the elevation does.
  setAttributeReadOnly(kSumpElevationAttr, control == 0);
  setAttributeReadOnly(kSumpDepthAttr, control == kSumpByElevation);
  return resizePart(true, true);
}

Oxad::ErrorStatus PnImpStructure::setAutomaticRimSurfaceAdjustmentAndResize(bool on) {
  m_automaticRimAdjustment = on;
  // With the adjustment on the rim is edited and the adjustment value is not; off, the
  // other way round.
  setAttributeReadOnly(PnDbStructure::kRimElevationAttr, !on);
  setAttributeReadOnly(kSurfaceAdjustmentValueAttr, on);
  return resizePart(true, true);
}

Oxad::ErrorStatus PnImpStructure::setSurfaceAdjustmentValueAndResize(double value) {
  m_surfaceAdjustment = value;
  return resizePart(true, true);
}

Oxad::ErrorStatus PnImpStructure::setSumpDepthAndResize(double depth) {
  if (PnDbStructure::cast(ownerObject()) == nullptr) return PnStructureStatus::eNotAStructure;
  setSumpDepth(depth);
  m_sumpElevation = m_location.z - getPartDataDouble(PnContextId::eStructRimToSumpHeight, 0);
  return resizePart(true, true);
}

void PnImpStructure::setSumpElevation(double elevation) {
  double deepest = 0.0;
  getMaxPipeInvertDepth(deepest);
  m_sumpElevation = std::min(m_location.z - deepest, elevation);
}

Oxad::ErrorStatus PnImpStructure::setSumpElevationAndResize(double elevation) {
  if (PnDbStructure::cast(ownerObject()) == nullptr) return PnStructureStatus::eNotAStructure;
  double deepest = 0.0;
  const Oxad::ErrorStatus status = getMaxPipeInvertDepth(deepest);
  // The sump never lies above the deepest pipe invert.
  m_sumpElevation = std::min(m_location.z - deepest, elevation);
  m_sumpDepth = status == Oxad::eOk ? m_location.z - m_sumpElevation - deepest : 0.0;
  if (status != Oxad::eOk) return status;
  return resizePart(true, true);
}

Oxad::ErrorStatus PnImpStructure::setRimElevationAndResize(double elevation) {
  if (const Oxad::ErrorStatus es = setRimElevation(elevation); es != Oxad::eOk) return es;
  return resizePart(true, true);
}

Oxad::ErrorStatus PnImpStructure::setLocationAndResize(const OxGePoint3d& location) {
  if (const Oxad::ErrorStatus es = setLocation(location); es != Oxad::eOk) return es;
  PnNetworkPartEditSet edits;
  if (const Oxad::ErrorStatus es = updateConnectedPipeEnds(edits); es != Oxad::eOk) return es;
  if (PnDbStructure* structure = PnDbStructure::cast(ownerObject())) {
    Oxad::ErrorStatus updated = Oxad::eOk;
    structure->updatePart(updated);
    if (updated != Oxad::eOk) return updated;
  }
  return resizePart(true, true);
}
