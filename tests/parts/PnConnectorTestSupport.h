// PnConnectorTestSupport.h — a drawing with parts and their connectors, for the connector and slot tests.
#pragma once
#include <gtest/gtest.h>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnDbNetworkPart.h"
#include "parts/PnDbNetworkPartConnector.h"
#include "parts/PnOpenedObject.h"

namespace pntest {

// One drawing; parts are bare network parts in model space, connectors are made for them
// the way slots get theirs.
class ConnectorDrawing : public ::testing::Test {
protected:
  OxDbObjectId addPart() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetworkPart, id), Oxad::eOk);
    return id;
  }
  OxDbObjectId addConnector(const OxDbObjectId& partId) {
    OxDbObjectId id;
    EXPECT_EQ(PnDbNetworkPartConnector::createForPart(&db, partId, id), Oxad::eOk);
    return id;
  }
  // Names `mate` as the mate of `connector` (one direction only).
  static void setMate(const OxDbObjectId& connector, const OxDbObjectId& mate) {
    PnOpenedObject<PnDbNetworkPartConnector> c(connector, OxDb::kForWrite);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->setConnection(mate), Oxad::eOk);
  }
  static void join(const OxDbObjectId& a, const OxDbObjectId& b) {
    setMate(a, b);
    setMate(b, a);
  }
  static OxDbObjectId mateOf(const OxDbObjectId& connector) {
    PnOpenedObject<PnDbNetworkPartConnector> c(connector, OxDb::kForRead);
    return c ? c->getConnectedConnectorId() : OxDbObjectId::kNull;
  }
  static OxDbObjectId connectedPartOf(const OxDbObjectId& connector) {
    PnOpenedObject<PnDbNetworkPartConnector> c(connector, OxDb::kForRead);
    return c ? c->getConnectedPartId() : OxDbObjectId::kNull;
  }
  static void erase(const OxDbObjectId& id) {
    PnOpenedObject<OxDbObject> obj(id, OxDb::kForWrite);
    ASSERT_TRUE(obj);
    ASSERT_EQ(obj->erase(), Oxad::eOk);
  }

  OxDbDatabase db;
};

}  // namespace pntest
