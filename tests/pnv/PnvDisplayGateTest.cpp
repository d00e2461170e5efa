// The base module's per-drawing display objects: made when set, one per drawing, dropped with the drawing.
#include <gtest/gtest.h>

#include <memory>

#include "ox/OxDbDatabase.h"
#include "pnv/PnvDisplayGate.h"

namespace {

TEST(PnvDisplayGate, ADrawingHasADisplayObjectOnlyOnceSetAndLosesItWithTheDrawing) {
  PnvDisplayGate::setDrawingAccepts(nullptr, false);  // no drawing: nothing to keep
  auto db = std::make_unique<OxDbDatabase>();
  const OxDbDatabase* address = db.get();
  EXPECT_FALSE(PnvDisplayGate::hasDrawingDisplay(address));
  EXPECT_TRUE(PnvDisplayGate::drawingAccepts(address));
  PnvDisplayGate::setDrawingAccepts(db.get(), false);
  EXPECT_TRUE(PnvDisplayGate::hasDrawingDisplay(address));
  EXPECT_FALSE(PnvDisplayGate::drawingAccepts(address));
  OxDbDatabase other;
  EXPECT_TRUE(PnvDisplayGate::drawingAccepts(&other)) << "per drawing";
  db.reset();
  EXPECT_FALSE(PnvDisplayGate::hasDrawingDisplay(address)) << "dropped with its drawing";
  EXPECT_TRUE(PnvDisplayGate::drawingAccepts(address));
}

}  // namespace
