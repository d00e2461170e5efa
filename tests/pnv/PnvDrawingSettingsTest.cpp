// Per-drawing settings, drawing units and the output mode of the base module.
#include <gtest/gtest.h>

#include <memory>

#include "ox/OxDbDatabase.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvOutputMode.h"

TEST(PnvDrawingSettings, SettingsBelongToOneDrawingAndGoWithIt) {
  auto first = std::make_unique<OxDbDatabase>();
  OxDbDatabase second;
  EXPECT_TRUE(PnvDrawingSettings::setString(first.get(), L"PnPipeNetwork", 0x0405C130, L"pipe-id"));
  EvRmCString value = L"untouched";
  EXPECT_FALSE(PnvDrawingSettings::getString(&second, L"PnPipeNetwork", 0x0405C130, value));
  EXPECT_EQ(value, L"untouched");
  EXPECT_TRUE(PnvDrawingSettings::getString(first.get(), L"pnpipenetwork", 0x0405C130, value));
  EXPECT_EQ(value, L"pipe-id");
  EXPECT_FALSE(PnvDrawingSettings::getString(first.get(), L"PnPipeNetwork", 0x0405C12F, value));
  EXPECT_FALSE(PnvDrawingSettings::setString(nullptr, L"PnPipeNetwork", 1, L"x"));
  EXPECT_TRUE(PnvDrawingSettings::remove(first.get(), L"PnPipeNetwork", 0x0405C130));
  EXPECT_FALSE(PnvDrawingSettings::getString(first.get(), L"PnPipeNetwork", 0x0405C130, value));

  PnvDrawingSettings::setString(first.get(), L"PnPipeNetwork", 7, L"kept until the drawing goes");
  const OxDbDatabase* address = first.get();
  first.reset();
  // A new drawing, wherever it lands, starts without settings.
  auto third = std::make_unique<OxDbDatabase>();
  EXPECT_FALSE(PnvDrawingSettings::getString(address, L"PnPipeNetwork", 7, value));
  EXPECT_FALSE(PnvDrawingSettings::getString(third.get(), L"PnPipeNetwork", 7, value));
}

TEST(PnvDrawingUnits, DrawingsAreMetricUntilGivenAnImperialUnit) {
  OxDbDatabase db;
  EXPECT_EQ(PnvDrawingUnits::getDrawingUnit(&db), PnvLinearUnit::eMeters);
  EXPECT_FALSE(PnvDrawingUnits::isImperialDrawing(&db));
  EXPECT_FALSE(PnvDrawingUnits::isImperialDrawing(nullptr));
  for (int unit : {PnvLinearUnit::eInches, PnvLinearUnit::eFeet, PnvLinearUnit::eSurveyFeet, PnvLinearUnit::eYards,
                   PnvLinearUnit::eMiles}) {
    PnvDrawingUnits::setDrawingUnit(&db, unit);
    EXPECT_TRUE(PnvDrawingUnits::isImperialDrawing(&db)) << unit;
  }
  for (int unit : {PnvLinearUnit::eMillimeters, PnvLinearUnit::eMeters, PnvLinearUnit::eUnitless}) {
    PnvDrawingUnits::setDrawingUnit(&db, unit);
    EXPECT_FALSE(PnvDrawingUnits::isImperialDrawing(&db)) << unit;
  }
}

TEST(PnvOutputMode, MessagesAreShownInModesOneAndThree) {
  for (int mode : {0, 1, 2, 3, 4}) {
    PnvOutputMode::setOutputMode(mode);
    EXPECT_EQ(PnvOutputMode::printsMessages(), mode == 1 || mode == 3) << mode;
  }
  PnvOutputMode::setOutputMode(PnvOutputMode::eMessages);
}
