// PnCommandInitializersTest.cpp — the defaults the alignment, interference-check and network commands' nodes take.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "FrameTestSupport.h"
#include "frame/PnSettingsInitializers.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingUnits.h"

namespace {

using Initializer = bool (*)(OxDbObject*);

OxDbObjectId addNode(OxDbDatabase& db, int unit = PnvLinearUnit::eMeters) {
  return frametest::addSettingsNode(db, unit);
}

// The node is open for write only inside this call, so stored() can open the same node for read
// afterwards.
bool run(Initializer initializer, const OxDbObjectId& id) {
  PnOpenedObject<PnDbSettingsNode> node(id, OxDb::kForWrite);
  return initializer(node.get());
}

// The stored word (integers, enumerations, booleans) or real of an attribute; none when missing.
std::optional<double> stored(const OxDbObjectId& id, std::uint32_t attribute) {
  PnOpenedObject<PnDbSettingsNode> node(id, OxDb::kForRead);
  PnAttribute value(attribute);
  // getAttribute answers 0 when the node holds no such value, which is kept apart from a stored
  // zero.
  if (node->getAttribute(value, nullptr) == 0) return std::nullopt;
  // The top byte of an id is its kind. 0x02067118 >> 24 is 2, so it is read as a real; 0x0D061015
  // >> 24 is 13, so it is read as an integer.
  return (attribute >> 24) == 2 ? value.realValue() : static_cast<double>(value.int64Value());
}

constexpr std::uint32_t kLayoutCommand = 0x0D061015;
const std::vector<std::uint32_t> kLabelFlags = {0x03061008, 0x03061009, 0x03061016, 0x0306100A, 0x0306100B};

}  // namespace

TEST(PnCommandInitializers, EachRefusesAMissingNodeOrOneOutsideAnyDrawing) {
  // Belongs to no database, so an initializer has no drawing from which to take units or styles.
  OxDbDictionary loose;
  for (const Initializer initializer : {&initAlignFromNetworkSettings, &initInterferenceCheckSettings,
                                        &initInterferenceCheckCriteria, &initCreateNetworkSettings,
                                        &initEditNetworkSettings}) {
    EXPECT_FALSE(initializer(nullptr));
    EXPECT_FALSE(initializer(&loose));
  }
}

TEST(PnCommandInitializers, CreatingANetworkGetsFiveFalseLabelFlagsAndEditingOnlyTheLayoutCommand) {
  OxDbDatabase db;
  const OxDbObjectId create = addNode(db);
  const OxDbObjectId edit = addNode(db);
  ASSERT_TRUE(run(&initCreateNetworkSettings, create));
  ASSERT_TRUE(run(&initEditNetworkSettings, edit));
  for (const std::uint32_t flag : kLabelFlags) {
    // An empty optional does not equal 0.0, so this checks that the flag is present as well as
    // false.
    EXPECT_EQ(stored(create, flag), 0.0) << std::hex << flag;
    EXPECT_FALSE(stored(edit, flag).has_value()) << std::hex << flag;
  }
  EXPECT_EQ(stored(create, kLayoutCommand), 100.0);
  EXPECT_EQ(stored(edit, kLayoutCommand), 100.0);

  const OxDbObjectId align = addNode(db);
  ASSERT_TRUE(run(&initAlignFromNetworkSettings, align));
  EXPECT_EQ(stored(align, 0x0D00D008), 4.0);
}

TEST(PnCommandInitializers, TheInterferenceDistanceIsThreeMetresOrTenFeetInTheDrawingsUnits) {
  struct Case {
    const char* what;
    int unit;
    Initializer initializer;
    double distance;
  };
  // The distance is picked by unit system and then converted within it. 3 metres become 300 in a
  // centimetre drawing, but a drawing in feet gets a round 10 and not the 9.84 that 3 metres would
  // give.
  for (const Case& c : {Case{"centimetres", PnvLinearUnit::eCentimeters, &initInterferenceCheckSettings, 300.0},
                        Case{"feet", PnvLinearUnit::eFeet, &initInterferenceCheckSettings, 10.0},
                        Case{"criteria in metres", PnvLinearUnit::eMeters, &initInterferenceCheckCriteria, 3.0}}) {
    SCOPED_TRACE(c.what);
    OxDbDatabase db;
    const OxDbObjectId id = addNode(db, c.unit);
    ASSERT_TRUE(run(c.initializer, id));
    EXPECT_EQ(stored(id, 0x03067115), 0.0);
    EXPECT_EQ(stored(id, 0x0D067117), 0.0);
    // Compared with a tolerance of a few last digits, because the distance may have been through a
    // unit conversion. The flags and the scale factor are stored as they are and compared exactly.
    EXPECT_DOUBLE_EQ(*stored(id, 0x02067118), c.distance);
    EXPECT_EQ(stored(id, 0x02067119), 2.0);
  }
}

TEST(PnCommandInitializers, AHeldValueStaysAndARerunChangesNothing) {
  OxDbDatabase db;
  const OxDbObjectId id = addNode(db);
  {
    // The braces close the node before the initializer runs, since run() opens the same node for
    // write again.
    PnOpenedObject<PnDbSettingsNode> node(id, OxDb::kForWrite);
    PnAttribute command(kLayoutCommand);
    command.setIntValue(7);
    node->setAttribute(command, nullptr);
  }
  ASSERT_TRUE(run(&initCreateNetworkSettings, id));
  ASSERT_TRUE(run(&initCreateNetworkSettings, id));
  // The held 7 wins over the default of 100, also on the second run.
  EXPECT_EQ(stored(id, kLayoutCommand), 7.0);
  // Filling goes value by value: holding one setting does not stop the missing ones from being
  // written.
  EXPECT_EQ(stored(id, kLabelFlags.front()), 0.0);
}
