// Unit factors, drawing unit pairs, the pressure unit of the pipe settings and attribute values.
#include <gtest/gtest.h>

#include <numbers>

#include "ox/OxDbDatabase.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvPipeSettings.h"
#include "pnv/PnvUnitConverter.h"

namespace {

using namespace PnvUnitCode;

// A factor multiplies a value in the first unit to give the second, so 1000 mm times 0.001 is 1 m.
// Zero means there is no conversion: the quantities differ, one side is eNone, or the code is
// unknown. Callers must not mistake it for a usable scale.
TEST(PnvUnitConverter, FactorsWithinOneQuantityAndZeroAcrossQuantities) {
  const struct {
    int from;
    int to;
    double factor;
  } cases[] = {
      {eMillimeter, eMeter, 0.001},     {eMeter, eMillimeter, 1000.0},
      {eInch, eFoot, 1.0 / 12.0},       {eFoot, eMeter, 0.3048},
      {eDegree, eRadian, std::numbers::pi / 180.0},
      {eKilopascal, eBar, 0.01},        {ePsi, eKilopascal, 6.894757293168361},
      {eMeter, eMeter, 1.0},            {eMeter, eRadian, 0.0},
      {eNone, eMeter, 0.0},             {eBar, 9999, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(PnvUnitConverter::factor(c.from, c.to), c.factor, 1e-12 * c.factor + 1e-15) << c.from << "->" << c.to;
  // The survey foot is 1200/3937 m, about 0.6 micrometre longer than the 0.3048 m used when no
  // definition is passed. The tight tolerance keeps the two apart.
  EXPECT_NEAR(PnvUnitConverter::factor(eFoot, eMeter, PnvFootDefinition::eSurvey), 1200.0 / 3937.0, 1e-15);
}

TEST(PnvDrawingUnits, UnitPairNamesTheLinearUnitByHostCode) {
  OxDbDatabase db;
  EXPECT_EQ(PnvDrawingUnits::getUnitPair(&db).linearUnit, eMeter);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eSurveyFeet);
  const PnvUnitPair pair = PnvDrawingUnits::getUnitPair(&db);
  // The code is plain eFoot for survey feet; only footDefinition tells which foot is meant, so
  // both members of the pair are needed for an exact conversion.
  EXPECT_EQ(pair.linearUnit, eFoot);
  EXPECT_EQ(pair.footDefinition, PnvFootDefinition::eSurvey);
  PnvDrawingUnits::setDrawingUnit(&db, PnvLinearUnit::eUnitless);
  EXPECT_EQ(PnvDrawingUnits::getUnitPair(&db).linearUnit, eNone);
}

TEST(PnvPipeSettings, PressureUnitDefaultsByUnitSystemAndIsKept) {
  OxDbDatabase metric;
  int unit = 0;
  ASSERT_TRUE(PnvPipeSettings::getPressureUnit(&metric, unit));
  EXPECT_EQ(unit, eKilopascal);
  OxDbDatabase imperial;
  PnvDrawingUnits::setDrawingUnit(&imperial, PnvLinearUnit::eFeet);
  // unit still holds the kilopascal code from the call above, so finding ePsi shows that the call
  // wrote its own answer.
  ASSERT_TRUE(PnvPipeSettings::getPressureUnit(&imperial, unit));
  EXPECT_EQ(unit, ePsi);
  // A stored unit takes precedence over the default that follows from the drawing's unit system.
  ASSERT_TRUE(PnvPipeSettings::setPressureUnit(&metric, eBar));
  ASSERT_TRUE(PnvPipeSettings::getPressureUnit(&metric, unit));
  EXPECT_EQ(unit, eBar);
  EXPECT_FALSE(PnvPipeSettings::getPressureUnit(nullptr, unit));
}

TEST(PnAttribute, TextConversionByKindAndValueComparison) {
  // The constructor gets nothing but the id, so the kind of value, and with it the texts that
  // setFromText accepts, follows from the id.
  PnAttribute integer(0x01000001);
  EXPECT_TRUE(integer.setFromText(L"-42"));
  EXPECT_EQ(integer.intValue(), -42);
  EXPECT_FALSE(integer.setFromText(L"4.5"));
  // 99999999999 does not fit a 32-bit integer. Like the fraction above it is refused as a whole,
  // neither cut off nor rounded, and the earlier -42 stays.
  EXPECT_FALSE(integer.setFromText(L"99999999999"));
  EXPECT_EQ(integer.intValue(), -42);

  PnAttribute real(0x02000001);
  EXPECT_TRUE(real.setFromText(L"0.25"));
  EXPECT_DOUBLE_EQ(real.realValue(), 0.25);
  EXPECT_FALSE(real.setFromText(L"x"));

  PnAttribute boolean(0x03000001);
  EXPECT_TRUE(boolean.setFromText(L"TRUE"));
  EXPECT_TRUE(boolean.boolValue());
  EXPECT_FALSE(boolean.setFromText(L"yes"));

  PnAttribute text(0x04000001);
  EXPECT_TRUE(text.setFromText(L"abc"));
  // This id's kind cannot be set from text, so even a plain number is refused.
  EXPECT_FALSE(PnAttribute(0x10000001).setFromText(L"1"));

  PnAttribute same(0x04000001);
  same.setText(L"abc");
  EXPECT_TRUE(text.hasSameValue(same));
  // Text values are compared with case, unlike the paths and commands of the settings tree.
  same.setText(L"ABC");
  EXPECT_FALSE(text.hasSameValue(same));
  EXPECT_FALSE(text.hasSameValue(integer));
}

}  // namespace
