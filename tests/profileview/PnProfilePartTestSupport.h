// PnProfilePartTestSupport.h — profile-view parts appended to a test drawing.
#pragma once
#include <gtest/gtest.h>

#include "ox/OxDbUtil.h"
#include "profileview/PnDbGraphProfileNetworkPart.h"

namespace pntest {

// A profile-view part of the network part in the drawing's model space (the network part
// does not learn of it).
inline OxDbObjectId addProfilePartFor(OxDbDatabase& db, const OxDbObjectId& networkPartId) {
  auto* part = new PnDbGraphProfileNetworkPart;
  part->setNetworkPartId(networkPartId);
  OxDbObjectId id;
  EXPECT_EQ(oxdbAppendToModelSpace(&db, part, id), Oxad::eOk);
  return id;
}

}  // namespace pntest
