// PnPipeTestSupport.h — a drawing with pipes and a network, for the pipe object, filing and hydraulics tests.
#pragma once
#include <gtest/gtest.h>

#include "network/PnDbNetwork.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnImpPipe.h"

namespace pntest {

// One drawing; pipes are added to its model space, straight unless said otherwise.
class PipeDrawing : public ::testing::Test {
protected:
  OxDbObjectId addPipe(const OxGePoint3d& start = {0, 0, 10}, const OxGePoint3d& end = {30, 40, 5}) {
    auto* pipe = new PnDbPipe;
    EXPECT_EQ(pipe->setEntityType(PnPipeBaseHelper::kStraightPipe), Oxad::eOk);
    EXPECT_EQ(pipe->setLinePt1Pt2(start, end), Oxad::eOk);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, id), Oxad::eOk);
    return id;
  }
  OxDbObjectId addNetwork() {
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, new PnDbNetwork, id), Oxad::eOk);
    return id;
  }
  // A pipe of a network of its own.
  OxDbObjectId addPipeOfNetwork(const OxDbObjectId& networkId) {
    const OxDbObjectId id = addPipe();
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForWrite);
    EXPECT_TRUE(pipe);
    if (pipe) {
      EXPECT_EQ(pipe->setNetworkId(networkId), Oxad::eOk);
    }
    return id;
  }
  static bool networkFlag(const OxDbObjectId& networkId) {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForRead);
    EXPECT_TRUE(network);
    return network && network->getFlag();
  }
  static void setNetworkFlag(const OxDbObjectId& networkId, bool flag) {
    PnOpenedObject<PnDbNetwork> network(networkId, OxDb::kForWrite);
    ASSERT_TRUE(network);
    ASSERT_EQ(network->setFlag(flag), Oxad::eOk);
  }
  static PnImpPipe* imp(const PnDbPipe& pipe) { return PnImpPipe::cast(pipe.implementation()); }
  static PnImpPipe* imp(const PnOpenedObject<PnDbPipe>& pipe) { return imp(*pipe); }

  OxDbDatabase db;
};

}  // namespace pntest
