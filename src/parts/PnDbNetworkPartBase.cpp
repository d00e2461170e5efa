// PnDbNetworkPartBase.cpp — registration and forwarders of the network part base.
#include "parts/PnDbNetworkPartBase.h"

#include "catalog/PnCatalogStatus.h"
#include "ev/EvOpenScope.h"
#include "parts/PnImpNetworkPartBase.h"
#include "parts/PnNetworkPartRecord.h"
#include "parts/PnPartDataIds.h"

PN_DEFINE_DB_CLASS(PnDbNetworkPartBase, PnDbGeo, L"PN_NETWORKPART_BASE", PnProxy::kEntity, 25, 2282, 1203)

namespace {
using Imp = PnImpNetworkPartBase;
}  // namespace

PnImpObj* PnDbNetworkPartBase::newImplementation() const { return new PnImpNetworkPartBase; }

OxDbObjectId PnDbNetworkPartBase::getNetworkId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getNetworkId(); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::setNetworkId(const OxDbObjectId& networkId) {
  return writeImp<Imp>([&](Imp& imp) { return imp.setNetworkId(networkId); });
}

EvRmCString PnDbNetworkPartBase::getName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return EvRmCString(imp.getName()); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::setName(const EvRmCString& name) {
  return writeImp<Imp>([&](Imp& imp) {
    imp.setName(name);
    return Oxad::eOk;
  });
}

int PnDbNetworkPartBase::getPartDomain() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getPartDomain(); });
}

int PnDbNetworkPartBase::getPartType() const {
  return readImp<Imp>(0, [](const Imp& imp) { return imp.getPartType(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogId() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogId(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogPartId() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogPartId(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogPartName() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogPartName(); });
}

EvRmCString PnDbNetworkPartBase::getCatalogPartDesc() const {
  return readImp<Imp>(EvRmCString(), [](const Imp& imp) { return imp.getCatalogPartDesc(); });
}

Oxad::ErrorStatus PnDbNetworkPartBase::setPartDefinition(const OxDbObjectId& partDefId) {
  if (partDefId == getPartDefId()) return Oxad::eOk;
  if (const EvReadScope<OxDbObject> definition(partDefId); !definition.isOpen()) return definition.status();
  return writeImp<Imp>([&](Imp& imp) {
    imp.setPartDefId(partDefId);
    imp.clearCatalogCache();
    imp.onPartDefIdChanged();
    return Oxad::eOk;
  });
}

OxDbObjectId PnDbNetworkPartBase::getPartDefId() const {
  return readImp<Imp>(OxDbObjectId::kNull, [](const Imp& imp) { return imp.getPartDefId(); });
}

PnNetworkPartRecord* PnDbNetworkPartBase::getPartDataRecord() {
  Imp* imp = impForWrite<Imp>();
  return imp ? imp->getPartDataRecord() : nullptr;
}

Oxad::ErrorStatus PnDbNetworkPartBase::setRuntimePartDataField(const PnDataField& field) {
  return writeImp<Imp>([&](Imp& imp) {
    const PnDataFieldHeader* header = field.getHeader();
    if (header == nullptr || header->getDataSource() != PnDataSource::eRuntimeAppend)
      return imp.getPartDefId().isValid() ? static_cast<Oxad::ErrorStatus>(eCatBadArguments) : Oxad::eNullObjectId;
    PnNetworkPartRecord* record = imp.getPartDataRecord();
    if (record == nullptr) return Oxad::eKeyNotFound;
    const int existing = record->findField(field.getContextId(), field.getIndex());
    if (existing >= 0) record->removeFieldAt(existing);
    return record->addDataField(field);
  });
}
