// PnStructureTestSupport.h — a drawing with a network whose structures and pipes are joined, for the structure tests.
#pragma once
#include <gtest/gtest.h>

#include "network/PnNetworkTestSupport.h"
#include "ox/OxDbRegenQueue.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace pntest {

// A structure style (through the structures' style slot) that shows the first captured
// outline in plan.
inline bool showsFirstOutline(const OxDbObjectId&, bool& outline, bool& symbol, bool& hasBlock, int& option) {
  outline = false;
  symbol = true;
  hasBlock = false;
  option = 0;
  return true;
}

class StructureDrawing : public NetworkDrawing {
protected:
  void SetUp() override {
    NetworkDrawing::SetUp();
    OxDbRegenQueue::instance().clear();
  }
  void TearDown() override { OxDbRegenQueue::instance().clear(); }

  // Joins the pipe's slot (1 start, 2 end) to the structure's slot (0: its first free one).
  static void joinPipe(const OxDbObjectId& pipeId, int pipeSlot, const OxDbObjectId& structureId, int structureSlot = 0) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    ASSERT_EQ(pipe->connectTo(pipeSlot, PnPartSlot{structureId, structureSlot}), Oxad::eOk);
  }
  static void setFlowMethod(const OxDbObjectId& pipeId, std::uint32_t method) {
    PnOpenedObject<PnDbPipe> pipe(pipeId, OxDb::kForWrite);
    ASSERT_TRUE(pipe);
    pipe->setFlowDirectionMethod(method);
  }
  static PnImpStructure* imp(const PnDbStructure& structure) {
    return PnImpStructure::cast(structure.implementation());
  }
};

}  // namespace pntest
