// PnDbNetworkPartConnector.cpp — registration, link operations and class id of the connector.
#include "parts/PnDbNetworkPartConnector.h"

#include <optional>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "parts/PnComClassId.h"
#include "parts/PnImpNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"
#include "parts/PnPartStatus.h"
#include "win/WinGuid.h"

// Links parts through pairs of connectors, each holding the other's id as its mate. The getters go
// through impForRead and the setters through edit, so access is checked before the implementation
// is touched. A setter changes one side only: whoever joins two connectors has to set the mate on
// both, while disconnect clears both sides and then erases one connector. A read can also write,
// because isConnected drops a mate id that no longer opens.
PN_DEFINE_DB_CLASS(PnDbNetworkPartConnector, PnDbGeo, L"PN_NETWORK_PART_CONNECTOR", PnProxy::kObject, 25, 2148, -1)

namespace {

using Connector = PnDbNetworkPartConnector;
using Imp = PnImpNetworkPartConnector;

// The resource text of the connector's COM class id.
constexpr int kClassIdStringId = 1156;

}  // namespace

PnImpObj* PnDbNetworkPartConnector::newImplementation() const { return new PnImpNetworkPartConnector; }

OxDbObjectId PnDbNetworkPartConnector::getConnectedConnectorId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->mateId() : OxDbObjectId::kNull;
}

OxDbObjectId PnDbNetworkPartConnector::getPartId() const {
  const Imp* imp = impForRead<Imp>();
  return imp ? imp->partId() : OxDbObjectId::kNull;
}

// The mate only has to open as a connector; whether it names this one in return is not tested
// here.
bool PnDbNetworkPartConnector::isConnected() const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr || imp->mateId().isNull()) return false;
  if (const PnOpenedObject<Connector> mate(imp->mateId(), OxDb::kForRead); mate) return true;
  clearStaleMate();
  return false;
}

void PnDbNetworkPartConnector::clearStaleMate() const {
  // A read operation that repairs: the change goes through a write opening (this one's,
  // or a new one of the same object), so it is recorded like any other edit.
  auto* self = const_cast<Connector*>(this);
  // A connector already open for write is changed in place, as happens when disconnect calls
  // isConnected; otherwise it is opened again by its own id.
  if (isWriteEnabled()) {
    if (Imp* imp = self->impForWrite<Imp>()) imp->setMateId(OxDbObjectId::kNull);
    return;
  }
  const PnOpenedObject<Connector> writable(objectId(), OxDb::kForWrite);
  // If the write opening is refused the stale id stays, isConnected still answers false, and the
  // next call tries again.
  if (!writable) return;
  if (Imp* imp = writable->impForWrite<Imp>()) imp->setMateId(OxDbObjectId::kNull);
}

// Takes two hops: the own mate id, then the part id stored in the mate. With A and B joined and B
// owned by part P, A answers P. Unlike isConnected, it leaves a stale mate id in place.
OxDbObjectId PnDbNetworkPartConnector::getConnectedPartId() const {
  const Imp* imp = impForRead<Imp>();
  if (imp == nullptr || !imp->mateId().isValid()) return OxDbObjectId::kNull;
  const PnOpenedObject<Connector> mate(imp->mateId(), OxDb::kForRead);
  if (!mate) return OxDbObjectId::kNull;
  const Imp* mateImp = mate->impForRead<Imp>();
  if (mateImp == nullptr || !mateImp->mateId().isValid()) return OxDbObjectId::kNull;
  return mateImp->partId();
}

template <class Edit>
Oxad::ErrorStatus PnDbNetworkPartConnector::edit(Edit change) {
  Oxad::ErrorStatus es = Oxad::eOk;
  Imp* imp = impForWrite<Imp>(&es);
  return imp ? change(*imp) : es;
}

Oxad::ErrorStatus PnDbNetworkPartConnector::setConnection(const OxDbObjectId& mateId) {
  return edit([&](Imp& imp) {
    imp.setMateId(mateId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPartConnector::connectTo(const OxDbObjectId& mateId) {
  return edit([&](Imp& imp) {
    // The null id passes this test, which is how disconnect clears a link. Any other id is refused
    // while a mate is set, even the id of that same mate.
    if (!mateId.isNull() && !imp.mateId().isNull()) return PnPartStatus::eAlreadyJoined;
    imp.setMateId(mateId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPartConnector::setConnectionEx(const OxDbObjectId& partId) {
  return edit([&](Imp& imp) {
    imp.setPartId(partId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPartConnector::setPartId(const OxDbObjectId& partId) {
  return edit([&](Imp& imp) {
    // A null id is refused too, so this method cannot clear the owner; setConnectionEx can replace
    // or clear it.
    if (!imp.partId().isNull() || partId.isNull()) return PnPartStatus::eAlreadyJoined;
    imp.setPartId(partId);
    return Oxad::eOk;
  });
}

Oxad::ErrorStatus PnDbNetworkPartConnector::disconnect(int position, const std::vector<OxDbObjectId>& connectorIds) {
  // The sign is tested before the cast, which would turn a negative position into a huge index.
  // With three connectors, position 3 reads index 2 and position 4 does nothing.
  if (position < 1 || static_cast<std::size_t>(position) > connectorIds.size()) return Oxad::eOk;
  const OxDbObjectId id = connectorIds[static_cast<std::size_t>(position) - 1];
  if (id.isNull() || id.isErased()) return Oxad::eOk;
  const PnOpenedObject<Connector> connector(id, OxDb::kForWrite);
  if (!connector) return Oxad::eOk;
  Oxad::ErrorStatus es = Oxad::eOk;
  if (connector->isConnected()) {
    // A mate that does not open for write leaves es at eOk, so the own link is still cleared
    // below.
    if (const PnOpenedObject<Connector> mate(connector->getConnectedConnectorId(), OxDb::kForWrite); mate)
      es = mate->connectTo(OxDbObjectId::kNull);
    if (es == Oxad::eOk) es = connector->connectTo(OxDbObjectId::kNull);
  }
  // The connector goes whatever unlinking answered; the answer is unlinking's.
  connector->erase();
  return es;
}

Oxad::ErrorStatus PnDbNetworkPartConnector::subGetClassID(WinGuid& classId) const {
  // Tested before the cache is used, so a class id that is already resolved is withheld as well
  // while the command runs.
  if (pnQuickSelectRunning()) return Oxad::eRefusedInCommand;
  static std::optional<WinGuid> cached;
  return pnResolveComClassId(kClassIdStringId, cached, classId);
}

Oxad::ErrorStatus PnDbNetworkPartConnector::createForPart(OxDbDatabase* db, const OxDbObjectId& partId,
                                                          OxDbObjectId& connectorId) {
  connectorId.setNull();
  if (partId.isNull()) return Oxad::eNullObjectId;
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return Oxad::eNoDatabase;
  auto* connector = new PnDbNetworkPartConnector;
  // A new object is writable: the part is set before the connector enters the drawing.
  connector->setPartId(partId);
  const Oxad::ErrorStatus es = oxdbAppendToModelSpace(db, connector, connectorId);
  // Once the connector is in a database, the database owns it even if the append reported a
  // failure; deleting it then would free an object still in use.
  if (es != Oxad::eOk && !connector->isDatabaseResident()) delete connector;
  return es;
}
