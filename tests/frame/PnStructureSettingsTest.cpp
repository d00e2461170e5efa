// PnStructureSettingsTest.cpp — the inlet settings of structures: their schema and a new node's defaults.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "FrameTestSupport.h"
#include "frame/PnSettingsInitializers.h"
#include "frame/PnStructureSettings.h"
#include "ox/OxDbDatabase.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeTypeInfo.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvAttributeRegistry.h"
#include "pnv/PnvDrawingUnits.h"

namespace {

// The settings in registration order.
const std::vector<std::uint32_t> kIds = {0x02061030, 0x02061031, 0x02061032, 0x02061033, 0x02061034, 0x02061036,
                                         0x02061037, 0x02061038, 0x02061039, 0x0206103A, 0x02061035};
// The first entry of kIds, so its value is values.front() in the lists that valuesOf returns. The
// curb opening height below sits at index 3 and the gutter n value at index 9.
constexpr std::uint32_t kGrateWidth = 0x02061030;
constexpr std::uint32_t kCurbOpeningHeight = 0x02061033;
constexpr std::uint32_t kGutterNValue = 0x0206103A;

using frametest::addSettingsNode;

// Returns one value per entry of kIds, in that order, so a test can compare a whole node with a
// single list. A setting the node does not hold shows as -1.0, which cannot be mistaken for a
// default because the smallest one expected here is 0.0.
std::vector<double> valuesOf(const OxDbObjectId& id) {
  PnOpenedObject<PnDbSettingsNode> node(id, OxDb::kForRead);
  std::vector<double> values;
  for (const std::uint32_t attribute : kIds) {
    PnAttribute value(attribute);
    values.push_back(node->getAttribute(value, nullptr) != 0 ? value.realValue() : -1.0);
  }
  return values;
}

// The node is opened for writing only inside this call, so the initializer's result can be read
// back afterwards through a separate read-only opening in valuesOf.
bool prepare(const OxDbObjectId& id) {
  PnOpenedObject<PnDbSettingsNode> node(id, OxDb::kForWrite);
  return initPipeStructureSettings(node.get());
}

}  // namespace

TEST(PnStructureSettings, ANewNodeTakesItsUnitSystemsValuesUnconverted) {
  OxDbDatabase centimetres;
  const OxDbObjectId metric = addSettingsNode(centimetres, PnvLinearUnit::eCentimeters);
  ASSERT_TRUE(prepare(metric));
  EXPECT_EQ(valuesOf(metric), (std::vector<double>{0.6, 0.6, 0.186, 0.1, 1.2, 0.02, 0.05, 0.6, 0.02, 0.013, 0.0}));

  OxDbDatabase feet;
  const OxDbObjectId imperial = addSettingsNode(feet, PnvLinearUnit::eFeet);
  ASSERT_TRUE(prepare(imperial));
  const std::vector<double> values = valuesOf(imperial);
  EXPECT_EQ(values, (std::vector<double>{2.0, 2.0, 2.0, 1.0 / 3.0, 4.0, 0.02, 0.05, 2.0, 0.02, 0.013, 0.0}));
  // The list comparison above is already exact. The bit pattern pins the stored curb opening
  // height independently of how 1.0 / 3.0 is evaluated in this test.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(values[3]), 0x3FD5555555555555u) << "the double nearest one third";
}

TEST(PnStructureSettings, AHeldValueStaysAndTheOthersAreFilled) {
  OxDbDatabase db;
  const OxDbObjectId id = addSettingsNode(db, PnvLinearUnit::eMeters);
  {
    // The inner block ends this write access before prepare opens the same node for writing again.
    PnOpenedObject<PnDbSettingsNode> node(id, OxDb::kForWrite);
    PnAttribute width(kGrateWidth);
    width.setRealValue(0.9);
    node->setAttribute(width, nullptr);
  }
  ASSERT_TRUE(prepare(id));
  const std::vector<double> values = valuesOf(id);
  EXPECT_EQ(values.front(), 0.9);
  // Starts at 1 because entry 0 is the width set by hand. A setting left unfilled would come back
  // as -1.0 and fail the comparison.
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], 0.0) << "filled: " << std::hex << kIds[i];
  EXPECT_FALSE(initPipeStructureSettings(nullptr));
}

TEST(PnStructureSettings, TheSchemaNamesElevenSettingsOnceWithTheirFamiliesCategoriesAndTexts) {
  PnvAttributeRegistry& registry = PnvAttributeRegistry::instance();
  registerStructureSettingNames();
  // The count is taken after the first registration, so the second call must add nothing to the
  // name order, whatever other code has registered in this shared registry.
  const std::size_t names = registry.nameOrder().size();
  registerStructureSettingNames();
  EXPECT_EQ(registry.nameOrder().size(), names);
  EXPECT_EQ(registry.getName(kCurbOpeningHeight), L"SettingsStructureCurbOpeningHeight");
  for (const std::uint32_t id : kIds) EXPECT_FALSE(registry.getName(id).isEmpty()) << std::hex << id;

  registerStructureSettingTypes();
  const PnAttributeTypeInfo* first = registry.getTypeInfo(kGutterNValue);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->range(), nullptr);
  EXPECT_EQ(first->range()->lower, 0.0);
  EXPECT_EQ(first->range()->upper, 1.0);
  EXPECT_EQ(first->groupCode(), 4075u);
  EXPECT_EQ(first->displayNameResource(), 2488);
  EXPECT_EQ(registry.getTypeInfo(kGrateWidth)->groupCode(), 4074u);
}
