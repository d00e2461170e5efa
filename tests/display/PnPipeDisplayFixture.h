// PnPipeDisplayFixture.h — a drawing with one level pipe of the standard pipe style, for the display tests.
#pragma once
#include <gtest/gtest.h>

#include "display/PnDbDispRepPipe.h"
#include "display/PnDispRepTDataPipe.h"
#include "ev/EvStreamOxad.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbUtil.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnDbPipe.h"
#include "pipe/PnPipeBaseHelper.h"
#include "style/PnDbPipeStyle.h"
#include "style/PnStyleOptionTable.h"

// A drawing with one level pipe (0,0,10)→(20,0,10) of the drawing's standard pipe style.
class PipeDisplay : public ::testing::Test {
protected:
  // The style has to exist before the pipe, because addPipe assigns it by id. A failed assert
  // leaves before the representation is made.
  void SetUp() override {
    styleId = PnDbPipeStyle::getDefaultStyleId(&db, true);
    ASSERT_FALSE(styleId.isNull());
    pipeId = addPipe({0, 0, 10}, {20, 0, 10}, styleId);
    rep = new PnDbDispRepPipe;
  }
  // TearDown also runs after a SetUp that stopped early. The pointer is then still null, and
  // deleting null does nothing.
  void TearDown() override { delete rep; }

  // The EXPECT forms are needed here, because the ASSERT forms work only in functions that return
  // void.
  OxDbObjectId addPipe(const OxGePoint3d& start, const OxGePoint3d& end, const OxDbObjectId& style) {
    auto* pipe = new PnDbPipe;
    EXPECT_EQ(pipe->setEntityType(PnPipeBaseHelper::kStraightPipe), Oxad::eOk);
    EXPECT_EQ(pipe->setLinePt1Pt2(start, end), Oxad::eOk);
    // A null id leaves the pipe without a style, which the tests use for the unstyled case.
    if (!style.isNull()) {
      EXPECT_EQ(pipe->setStyleId(style), Oxad::eOk);
    }
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, id), Oxad::eOk);
    return id;
  }
  // The style is open for writing only inside this call. A failed assert leaves this helper but
  // not the test that called it.
  void setInt(std::uint32_t id, std::int32_t value) {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style);
    ASSERT_TRUE(PnStyleOptionTable::setInt(*style, id, value)) << std::hex << id;
  }
  void setReal(std::uint32_t id, double value) {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForWrite);
    ASSERT_TRUE(style);
    ASSERT_TRUE(PnStyleOptionTable::setReal(*style, id, value)) << std::hex << id;
  }
  std::int16_t componentColor(int index) {
    PnOpenedObject<PnDbPipeStyle> style(styleId, OxDb::kForRead);
    return style->getDisplayComponent(index, PnDbStyle::kPlanView)->color().colorIndex();
  }
  // The record prepared for the pipe; the style is held until finish.
  int prepare(EvStreamOxad& stream, PnDispRepTDataPipe& record, const OxDbObjectId& id) {
    PnOpenedObject<PnDbPipe> pipe(id, OxDb::kForRead);
    stream.setEntity(pipe.get());
    const int status = rep->prepareDraw(stream, record);
    // The stream only borrows the pipe, so its pointer is cleared before the pipe is closed on
    // return.
    stream.setEntity(nullptr);
    return status;
  }

  OxDbDatabase db;
  OxDbObjectId styleId;
  OxDbObjectId pipeId;
  PnDbDispRepPipe* rep = nullptr;
};

