// Catalog unit codes, unit factors into drawings, guarded attribute writes and proxy flags.
#include <gtest/gtest.h>

#include <numbers>

#include "PnPartsTestSupport.h"
#include "ev/PnDbObject.h"
#include "frame/PnRuntimeClass.h"
#include "parts/PnImpObjectHelpers.h"
#include "parts/PnNetworkUtils.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeBin.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvPipeSettings.h"
#include "pnv/PnvUnitConverter.h"
#include "support/PnModuleEnvironment.h"

namespace {

// The layout of part-data attribute ids is tested with the catalog attributes.

TEST(CatalogUnitCode, NamesWithoutCaseAndUnknownNamesAsNoUnit) {
  // Each name must match as a whole apart from its case. The blank in "mm " is not trimmed, and
  // "metre" is unknown although "millimeter" is known; both give 0, as the empty name does.
  const struct {
    const wchar_t* name;
    int code;
  } cases[] = {{L"MM", 25},  {L"millimeter", 25}, {L"Inch", 31}, {L"ft", 30}, {L"m", 2},   {L"cm", 24},
               {L"deg", 179}, {L"RAD", 178},      {L"kPa", 240}, {L"psi", 242}, {L"bar", 261}, {L"Pa", 13},
               {L"MPa", 241}, {L"metre", 0},      {L"", 0},      {L"mm ", 0}};
  for (const auto& c : cases) EXPECT_EQ(PnNetworkUtils::getCatalogUnitCode(c.name), c.code) << c.name;
  // The plain getUnitCode accepts a null name and treats it as no unit.
  EXPECT_EQ(PnNetworkUtils::getUnitCode(nullptr), 0);
}

class UnitsScaleTest : public ::testing::Test {
protected:
  void SetUp() override { pntest::fillVocabularies(); }

  // The context is the same for each field made here; the usage is what tells a length from an
  // angle or a pressure, and with it the drawing unit to convert into.
  static PnDataField field(const wchar_t* units, std::uint32_t usage) {
    PnDataField f = pntest::makeReal(L"PipeInnerDiameter", 0, 1.0, units);
    f.getHeader()->setUsage(usage);
    return f;
  }
  OxDbDatabase db;
};

TEST_F(UnitsScaleTest, LengthsGoIntoTheDrawingsLinearUnit) {
  const PnDataField mm = field(L"mm", PnUsage::eDoubleDistance);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters);
  // The factor multiplies a catalog value into drawing units: 1 mm is 0.001 m, and below 1 inch is
  // 1/12 ft.
  EXPECT_NEAR(PnNetworkUtils::getUnitsScaleToDrawing(&db, &mm), 0.001, 1e-15);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMillimeters);
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getUnitsScaleToDrawing(&db, &mm), 1.0);
  const PnDataField inch = field(L"in", PnUsage::eDoubleDistance);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eFeet);
  EXPECT_NEAR(PnNetworkUtils::getUnitsScaleToDrawing(&db, &inch), 1.0 / 12.0, 1e-15);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eUnitless);
  // A unitless drawing gives no target to convert to, so values pass unchanged with factor 1.
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getUnitsScaleToDrawing(&db, &mm), 1.0);
  // A field without unit, no field, and a unit of another quantity.
  const PnDataField none = field(L"", PnUsage::eDoubleDistance);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eMeters);
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getUnitsScaleToDrawing(&db, &none), 1.0);
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getUnitsScaleToDrawing(&db, nullptr), 1.0);
  // A pressure unit on a length can't be converted and gives 0, not 1. A caller can so tell a unit
  // that doesn't fit from a missing one, but a value multiplied by the factor becomes 0.
  const PnDataField pressureAsLength = field(L"kpa", PnUsage::eDoubleDistance);
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getUnitsScaleToDrawing(&db, &pressureAsLength), 0.0);
}

// One degree is about 0.01745 radians. The drawing's linear unit has no part in this, not even
// when the drawing is unitless.
TEST_F(UnitsScaleTest, AnglesGoIntoRadiansInAnyDrawing) {
  const PnDataField deg = field(L"deg", PnUsage::eDoubleAngle);
  for (int unit : {PnvLinearUnit::eMeters, PnvLinearUnit::eFeet, PnvLinearUnit::eUnitless}) {
    PnvDrawingUnits::setDrawingUnit(&db, unit);
    EXPECT_NEAR(PnNetworkUtils::getUnitsScaleToDrawing(&db, &deg), std::numbers::pi / 180.0, 1e-15) << unit;
  }
}

TEST_F(UnitsScaleTest, PressuresGoIntoTheDrawingsPressureUnit) {
  const PnDataField kpa = field(L"kpa", PnUsage::eDoublePressure);
  EXPECT_DOUBLE_EQ(PnNetworkUtils::getUnitsScaleToDrawing(&db, &kpa), 1.0);  // a new drawing shows kPa
  PnvPipeSettings::setPressureUnit(&db, PnvUnitCode::eBar);
  // One bar is 100 kPa, so the factor is 1/100.
  EXPECT_NEAR(PnNetworkUtils::getUnitsScaleToDrawing(&db, &kpa), 0.01, 1e-15);
}

// A database object whose implementation keeps stored attributes.
TEST(SetAttributeIfChanged, AnUnchangedValueIsNeitherWrittenNorMarked) {
  OxDbDatabase db;
  auto* object = new PnDbObject;
  OxDbObjectId id;
  ASSERT_EQ(db.addOxDbObject(id, object), Oxad::eOk);
  PnAttribute value(0x0205D132);
  value.setRealValue(2.5);
  EXPECT_EQ(setAttributeIfChanged(object->implementation(), value), Oxad::eOk);
  // Closing and reopening ends the first write, so isModified below tells only about the calls
  // made after it.
  object->close();

  ASSERT_EQ(oxdbOpenObject(object, id, OxDb::kForWrite), Oxad::eOk);
  // The answer 1 means that the stored value was equal and nothing was written; a real write
  // answers eOk.
  EXPECT_EQ(setAttributeIfChanged(object->implementation(), value), 1);
  EXPECT_FALSE(object->isModified());
  value.setRealValue(3.5);
  EXPECT_EQ(setAttributeIfChanged(object->implementation(), value), Oxad::eOk);
  EXPECT_TRUE(object->isModified());
  object->close();

  // Changing a value needs write access; the stored value stays.
  ASSERT_EQ(oxdbOpenObject(object, id, OxDb::kForRead), Oxad::eOk);
  // The value must differ from the stored 3.5, since the call that found an equal value above
  // answered 1 and not a status about access.
  value.setRealValue(4.5);
  EXPECT_EQ(setAttributeIfChanged(object->implementation(), value), Oxad::eNotOpenForWrite);
  PnAttribute stored(0x0205D132);
  ASSERT_TRUE(PnAttributeBin::of(object->implementation())->getAttribute(stored));
  EXPECT_DOUBLE_EQ(stored.realValue(), 3.5);
  object->close();
  // Without an implementation there is nothing to write to, and the answer is 0.
  EXPECT_EQ(setAttributeIfChanged(nullptr, value), 0);
}

TEST(ModuleProxyFlags, AreTheBaseModulesDefaultForEntities) {
  EXPECT_EQ(getModuleProxyFlags(), PnProxy::kEntity);
}

}  // namespace
