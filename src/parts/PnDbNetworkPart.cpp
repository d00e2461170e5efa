// PnDbNetworkPart.cpp — registration, managers and forwarders of PnDbNetworkPart.
#include "parts/PnDbNetworkPart.h"

#include "frame/PnFrameCallbacks.h"
#include "parts/PnImpNetworkPart.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPart, PnDbNetworkPartBase, L"PN_NETWORK_PART", PnProxy::kEntity, 25, -1, -1)

namespace {

using Imp = PnImpNetworkPart;

// The frame's attribute initializer registers the class's schema through this slot.
const bool g_managerSlotsFilled = [] {
  pnFrameCallbacks().networkPartSchema = &PnDbNetworkPart::registerAttributeSchema;
  return true;
}();

// The implementation without any access check, for the operations that need none.
Imp* unchecked(const PnDbNetworkPart& part) { return Imp::cast(part.implementation()); }

}  // namespace

PnImpObj* PnDbNetworkPart::newImplementation() const { return new PnImpNetworkPart; }

// The schema belongs to the class's attribute code and is added with it; until then the
// class registers no attributes.
void PnDbNetworkPart::registerAttributeSchema() {}

// --- Style, GUID, flags and texts. -------------------------------------------------------

OxDbObjectId PnDbNetworkPart::getStyleId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getStyleId(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setStyleId(const OxDbObjectId& styleId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setStyleId(styleId); });
}

const WinGuid* PnDbNetworkPart::getGuid() const {
  return readImp<Imp>(static_cast<const WinGuid*>(nullptr), [](const Imp& imp) { return imp.getGuidPtr(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setGuid(const WinGuid& guid) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setGuid(guid);
    return Oxad::eOk;
  });
}

OxDbObjectId PnDbNetworkPart::getAuxiliaryId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getAuxiliaryId(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setAuxiliaryId(const OxDbObjectId& id) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setAuxiliaryId(id); });
}

std::uint32_t PnDbNetworkPart::getFlags() const {
  return readImp<Imp>(std::uint32_t{0}, [](const Imp& imp) { return imp.getFlags(); });
}

Oxad::ErrorStatus PnDbNetworkPart::setFlags(std::uint32_t mask) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setFlags(mask); });
}

Oxad::ErrorStatus PnDbNetworkPart::clearFlags(std::uint32_t mask) {
  return writeImp<Imp>([&](Imp& imp) { return imp.clearFlags(mask); });
}

std::vector<std::pair<std::uint32_t, EvRmCString>> PnDbNetworkPart::getFlagList() const {
  Imp* imp = unchecked(*this);
  return imp ? imp->getFlagList() : std::vector<std::pair<std::uint32_t, EvRmCString>>{};
}

void PnDbNetworkPart::setUserFlag(std::uint8_t flag) {
  if (Imp* imp = unchecked(*this)) imp->setUserFlag(flag);
}

std::uint8_t PnDbNetworkPart::getUserFlag() const {
  const Imp* imp = unchecked(*this);
  return imp ? imp->getUserFlag() : 0;
}

void PnDbNetworkPart::setRuleMessage(const EvRmCString& message) {
  if (Imp* imp = unchecked(*this)) imp->setRuleMessage(message);
}

EvRmCString PnDbNetworkPart::getRuleMessage() const {
  const Imp* imp = unchecked(*this);
  return imp ? imp->getRuleMessage() : EvRmCString();
}

Oxad::ErrorStatus PnDbNetworkPart::setReferenceAlignmentName(const EvRmCString& name) {
  if (const Imp* imp = unchecked(*this); imp != nullptr && imp->getReferenceAlignmentName() == name) return Oxad::eOk;
  return writeImp<Imp>([&](Imp& imp) {
    imp.setReferenceAlignmentName(name);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::setReferenceSurfaceName(const EvRmCString& name) {
  if (const Imp* imp = unchecked(*this); imp != nullptr && imp->getReferenceSurfaceName() == name) return Oxad::eOk;
  return writeImp<Imp>([&](Imp& imp) {
    imp.setReferenceSurfaceName(name);
    return Oxad::eOk;
  });
}

EvRmCString PnDbNetworkPart::getReferenceAlignmentName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getReferenceAlignmentName(); });
}

EvRmCString PnDbNetworkPart::getReferenceSurfaceName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getReferenceSurfaceName(); });
}

bool PnDbNetworkPart::getMaterial(EvRmCString& material) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.getMaterial(material); });
}

const IPnRuntimeParams* PnDbNetworkPart::getRuntimeParams() const {
  return readImp<Imp>(static_cast<const IPnRuntimeParams*>(nullptr), [](const Imp& imp) { return imp.getRuntimeParams(); });
}

IPnRuntimeParams* PnDbNetworkPart::getRuntimeParams() {
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->getRuntimeParams() : nullptr;
}

// --- Connection slots. ---------------------------------------------------------------------

Oxad::ErrorStatus PnDbNetworkPart::getConnectorIds(std::vector<OxDbObjectId>& ids) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getConnectorIds(ids) : es;
}

Oxad::ErrorStatus PnDbNetworkPart::addConnectionSlot() {
  return writeImp<Imp>([](Imp& imp) { return imp.addConnectionSlot(); });
}

OxDbObjectId PnDbNetworkPart::getConnectorId(int slot) const {
  return readImp<Imp>(OxDbObjectId::kNull, [&](const Imp& imp) { return imp.getConnectorId(slot); });
}

int PnDbNetworkPart::findSlotConnectedTo(const OxDbObjectId& partId) const {
  return readImp<Imp>(0, [&](const Imp& imp) { return imp.findSlotConnectedTo(partId); });
}

Oxad::ErrorStatus PnDbNetworkPart::disconnectSlot(int slot) {
  return writeImp<Imp>([&](Imp& imp) { return imp.disconnectSlot(slot); });
}

Oxad::ErrorStatus PnDbNetworkPart::connectTo(int slot, const PnPartSlot& other) {
  return writeImp<Imp>([&](Imp& imp) { return imp.connectTo(slot, other); });
}

OxDbObjectId PnDbNetworkPart::getConnectedPartAt(int slot) const {
  return readImp<Imp>(OxDbObjectId::kNull, [&](const Imp& imp) { return imp.getConnectedPartAt(slot); });
}

Oxad::ErrorStatus PnDbNetworkPart::getConnectedPartIds(std::vector<OxDbObjectId>& ids) const {
  Oxad::ErrorStatus es = Oxad::eOk;
  const Imp* imp = impForRead<Imp>(&es);
  return imp ? imp->getConnectedPartIds(ids) : es;
}

Oxad::ErrorStatus PnDbNetworkPart::clearConnections(bool eraseConnectors) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.clearConnections(eraseConnectors);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPart::linkSlotConnector(int slot, const PnConnectorLink& link) {
  return writeImp<Imp>([&](Imp& imp) { return imp.linkSlotConnector(slot, link); });
}

int PnDbNetworkPart::getConnectedCount() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getConnectedCount(); });
}

int PnDbNetworkPart::getConnectionCount() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getConnectionCount(); });
}

bool PnDbNetworkPart::hasConnectionAt(int slot) const {
  return readImp<Imp>(false, [&](const Imp& imp) { return imp.hasConnectionAt(slot); });
}

int PnDbNetworkPart::getFreeSlot() {
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->getFreeSlot() : 0;
}

Oxad::ErrorStatus PnDbNetworkPart::ensureSlotCount(int count) {
  return writeImp<Imp>([&](Imp& imp) { return imp.ensureSlotCount(count); });
}

bool PnDbNetworkPart::isSlotLinkMutual(int slot) const {
  return readImp<Imp>(true, [&](const Imp& imp) { return imp.isSlotLinkMutual(slot); });
}

Oxad::ErrorStatus PnDbNetworkPart::replaceSlotConnector(int slot) {
  return writeImp<Imp>([&](Imp& imp) {
    Oxad::ErrorStatus status = Oxad::eOk;
    imp.replaceSlotConnector(status, slot);
    return status;
  });
}
