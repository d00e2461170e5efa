// PnNetworkPartTestSupport.h — a drawing with network parts, for the part, slot and record tests.
#pragma once
#include <gtest/gtest.h>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnImpNetworkPart.h"
#include "parts/PnOpenedObject.h"

namespace pntest {

// One drawing; parts are bare network parts in model space.
class NetworkPartDrawing : public ::testing::Test {
protected:
  OxDbObjectId addPart() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetworkPart, id), Oxad::eOk);
    return id;
  }
  // The implementation of an opened part.
  static PnImpNetworkPart* imp(const PnDbNetworkPart& part) { return PnImpNetworkPart::cast(part.implementation()); }
  static PnImpNetworkPart* imp(const PnOpenedObject<PnDbNetworkPart>& part) { return imp(*part); }

  static OxDbObjectId mateOf(const OxDbObjectId& connector) {
    PnOpenedObject<PnDbNetworkPartConnector> c(connector, OxDb::kForRead);
    return c ? c->getConnectedConnectorId() : OxDbObjectId::kNull;
  }
  static void setMate(const OxDbObjectId& connector, const OxDbObjectId& mate) {
    PnOpenedObject<PnDbNetworkPartConnector> c(connector, OxDb::kForWrite);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->setConnection(mate), Oxad::eOk);
  }
  // The connector of a slot of a part (opened for read here).
  static OxDbObjectId connectorOf(const OxDbObjectId& partId, int slot) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getConnectorId(slot) : OxDbObjectId::kNull;
  }
  static int connectedCount(const OxDbObjectId& partId) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getConnectedCount() : -1;
  }
  static int slotCount(const OxDbObjectId& partId) {
    PnOpenedObject<PnDbNetworkPart> part(partId, OxDb::kForRead);
    return part ? part->getConnectionCount() : -1;
  }

  OxDbDatabase db;
};

}  // namespace pntest
