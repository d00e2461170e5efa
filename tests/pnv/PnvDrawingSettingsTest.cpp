// Per-drawing settings, drawing units and the output mode of the base module.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ox/OxDbDatabase.h"
#include "pnv/PnDbSettingsNode.h"
#include "pnv/PnvDrawingSettings.h"
#include "pnv/PnvDrawingUnits.h"
#include "pnv/PnvOutputMode.h"

// Checks values kept per drawing, namely settings and the linear unit, and an output mode that is
// set without one. A setting is addressed by node name and attribute id and goes in through a
// typed setter; the matching getter returns false and leaves its output alone when nothing fits.
// One test saves a drawing, reads the file into a second database and looks every setting up
// again. The unit and mode tests run through lists of values and check the yes or no derived from
// each.
TEST(PnvDrawingSettings, SettingsBelongToOneDrawingAndGoWithIt) {
  PnDbSettingsNode::desc();
  OxDbDatabase first;
  OxDbDatabase second;
  EXPECT_TRUE(PnvDrawingSettings::setString(&first, L"PnPipeNetwork", 0x0405C130, L"pipe-id"));
  EvRmCString value = L"untouched";
  EXPECT_FALSE(PnvDrawingSettings::getString(&second, L"PnPipeNetwork", 0x0405C130, value));
  EXPECT_EQ(value, L"untouched");
  // Node names match without regard to case, but the id has to match exactly: the neighbouring
  // 0x0405C12F finds nothing.
  EXPECT_TRUE(PnvDrawingSettings::getString(&first, L"pnpipenetwork", 0x0405C130, value));
  EXPECT_EQ(value, L"pipe-id");
  EXPECT_FALSE(PnvDrawingSettings::getString(&first, L"PnPipeNetwork", 0x0405C12F, value));
  EXPECT_FALSE(PnvDrawingSettings::setString(nullptr, L"PnPipeNetwork", 1, L"x"));
  EXPECT_TRUE(PnvDrawingSettings::remove(&first, L"PnPipeNetwork", 0x0405C130));
  EXPECT_FALSE(PnvDrawingSettings::getString(&first, L"PnPipeNetwork", 0x0405C130, value));
  // remove reports whether there was a setting to take away, so the second call for the same id
  // gives false.
  EXPECT_FALSE(PnvDrawingSettings::remove(&first, L"PnPipeNetwork", 0x0405C130));
  EXPECT_FALSE(PnvDrawingSettings::remove(&second, L"PnPipeNetwork", 0x0405C130)) << "a drawing without the node";
  // An integer is no text, and a text no integer.
  int number = -1;
  ASSERT_TRUE(PnvDrawingSettings::setInteger(&first, L"PnPipeNetwork", 0x0D05C18D, 2));
  // The getters do not convert: the stored 2 is not offered as a text, and below, the failed
  // integer read leaves number at -1.
  EXPECT_FALSE(PnvDrawingSettings::getString(&first, L"PnPipeNetwork", 0x0D05C18D, value));
  ASSERT_TRUE(PnvDrawingSettings::setString(&first, L"PnPipeNetwork", 0x0405C12F, L"structure-id"));
  EXPECT_FALSE(PnvDrawingSettings::getInteger(&first, L"PnPipeNetwork", 0x0405C12F, number));
  EXPECT_EQ(number, -1);
}

// Every kind of setting lives in the attribute bin of its settings node, so a save files
// it with the drawing and a reopened drawing reads it back.
TEST(PnvDrawingSettings, EveryKindOfSettingIsFiledWithTheDrawing) {
  PnDbSettingsNode::desc();
  // The process id in the file name keeps test runs at the same time from writing over each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("pn-drawing-settings-" + std::to_string(::getpid()) + ".oxd");
  OxDbHandle layerHandle;
  {
    OxDbDatabase db;
    // Texts (a catalog id, a name template of a command node, one at an id of no kind),
    // whole numbers (an enumeration, a boolean, one at a text id), a real, an object id.
    ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipeNetwork", 0x0405C130, L"F670B5B9"));
    ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipeNetwork\\CreateNetwork", 0x0405C102, L"Net <[Next Counter]>"));
    ASSERT_TRUE(PnvDrawingSettings::setString(&db, L"PnPipe", 7, L"no kind"));
    ASSERT_TRUE(PnvDrawingSettings::setInteger(&db, L"PnPipeNetwork", 0x0D05C18D, 3));
    ASSERT_TRUE(PnvDrawingSettings::setInteger(&db, L"PnPipeNetwork", 0x0305C189, 1));
    ASSERT_TRUE(PnvDrawingSettings::setInteger(&db, L"PnPipe", 0x0405A116, 42));
    ASSERT_TRUE(PnvDrawingSettings::setReal(&db, PnvDrawingSettings::kDrawingSettingsNode,
                                            PnvDrawingSettings::kDrawingScale, 250.0));
    ASSERT_TRUE(PnvDrawingSettings::setObjectId(&db, L"PnPipeNetwork", 0x0F061014, db.layerZeroId()));
    // The handle is noted, not the object id. An id refers to the open database and means nothing
    // once that is gone, while the handle is filed and stays the same after reopening.
    layerHandle = db.layerZeroId().handle();
    // Saved as the last step of the block: db is destroyed right after, so the values found later
    // can come only from the file.
    ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  }
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(file), Oxad::eOk);
  // The file can go once it has been read; the lookups below have to work from the reopened
  // database alone.
  std::filesystem::remove(file);
  // The second row spells its node in lower case although it was set in mixed case, so matching
  // without regard to case must also hold after reading.
  const struct {
    const wchar_t* node;
    std::uint32_t id;
    const wchar_t* text;
  } texts[] = {{L"PnPipeNetwork", 0x0405C130, L"F670B5B9"},
               {L"pnpipenetwork\\createnetwork", 0x0405C102, L"Net <[Next Counter]>"},
               {L"PnPipe", 7, L"no kind"}};
  for (const auto& t : texts) {
    EvRmCString value;
    EXPECT_TRUE(PnvDrawingSettings::getString(&reopened, t.node, t.id, value)) << std::hex << t.id;
    EXPECT_EQ(value, t.text);
  }
  const struct {
    const wchar_t* node;
    std::uint32_t id;
    int value;
  } integers[] = {{L"PnPipeNetwork", 0x0D05C18D, 3}, {L"PnPipeNetwork", 0x0305C189, 1}, {L"PnPipe", 0x0405A116, 42}};
  for (const auto& t : integers) {
    // None of the stored values is -1, so an output that was never written cannot pass the
    // comparison.
    int value = -1;
    EXPECT_TRUE(PnvDrawingSettings::getInteger(&reopened, t.node, t.id, value)) << std::hex << t.id;
    EXPECT_EQ(value, t.value);
  }
  double scale = 0.0;
  EXPECT_TRUE(PnvDrawingSettings::getReal(&reopened, PnvDrawingSettings::kDrawingSettingsNode,
                                          PnvDrawingSettings::kDrawingScale, scale));
  EXPECT_DOUBLE_EQ(scale, 250.0);
  OxDbObjectId layer;
  EXPECT_TRUE(PnvDrawingSettings::getObjectId(&reopened, L"PnPipeNetwork", 0x0F061014, layer));
  EXPECT_EQ(layer.handle(), layerHandle);
}

TEST(PnvDrawingUnits, DrawingsAreMetricUntilGivenAnImperialUnit) {
  OxDbDatabase db;
  // A new drawing answers with metres before a unit is set, and the null drawing below counts as
  // metric too.
  EXPECT_EQ(PnvDrawingUnits::getDrawingUnit(&db), PnvLinearUnit::eMeters);
  EXPECT_FALSE(PnvDrawingUnits::isImperialDrawing(&db));
  EXPECT_FALSE(PnvDrawingUnits::isImperialDrawing(nullptr));
  for (int unit : {PnvLinearUnit::eInches, PnvLinearUnit::eFeet, PnvLinearUnit::eSurveyFeet, PnvLinearUnit::eYards,
                   PnvLinearUnit::eMiles}) {
    PnvDrawingUnits::setDrawingUnit(&db, unit);
    EXPECT_TRUE(PnvDrawingUnits::isImperialDrawing(&db)) << unit;
  }
  for (int unit : {PnvLinearUnit::eMillimeters, PnvLinearUnit::eMeters, PnvLinearUnit::eUnitless}) {
    // The same drawing comes here with miles still set, so the answer has to follow the current
    // unit and may not stick. A drawing without a unit counts as not imperial.
    PnvDrawingUnits::setDrawingUnit(&db, unit);
    EXPECT_FALSE(PnvDrawingUnits::isImperialDrawing(&db)) << unit;
  }
}

TEST(PnvOutputMode, MessagesAreShownInModesOneAndThree) {
  // The mode is not a scale on which a higher number shows more: 2 and 4 print nothing although 1
  // and 3 do.
  for (int mode : {0, 1, 2, 3, 4}) {
    PnvOutputMode::setOutputMode(mode);
    EXPECT_EQ(PnvOutputMode::printsMessages(), mode == 1 || mode == 3) << mode;
  }
  // The mode is shared by the whole process and the loop ends at 4, which prints nothing, so the
  // message mode is set again for whatever runs next.
  PnvOutputMode::setOutputMode(PnvOutputMode::eMessages);
}
