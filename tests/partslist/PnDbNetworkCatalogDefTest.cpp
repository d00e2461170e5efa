// The drawing's network catalog definition: found or made once per drawing, its analysis settings kept through a save.
#include <gtest/gtest.h>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbItemFiler.h"
#include "ox/OxDbUndoFiler.h"
#include "partslist/PnDbNetworkCatalogDef.h"
#include "parts/PnOpenedObject.h"
#include "pipe/PnPipeSlots.h"
#include "win/ScratchFolder.h"

TEST(PnDbNetworkCatalogDef, OneDefinitionPerDrawingIsMadeOnlyWhenAskedFor) {
  OxDbDatabase db;
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(&db, false).isNull());
  EXPECT_TRUE(PnDbNetworkCatalogDef::getCatalogDefId(nullptr, true).isNull());
  const OxDbObjectId made = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(PnDbNetworkCatalogDef::getCatalogDefId(&db, true), made);
  EXPECT_EQ(PnDbNetworkCatalogDef::getCatalogDefId(&db, false), made);
  // Pipes reach it through their slot.
  ASSERT_NE(pnPipeSlots().getCatalogDefId, nullptr);
  EXPECT_EQ(pnPipeSlots().getCatalogDefId(&db, false), made);
}

TEST(PnDbNetworkCatalogDef, TheSettingsNeedAccessAndSurviveSaveAndReopen) {
  OxDbDatabase db;
  const OxDbObjectId id = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  PnStormSewerSettings settings;
  {
    PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForRead);
    ASSERT_TRUE(definition);
    ASSERT_EQ(definition->getFileInterpreterSettings(settings), Oxad::eOk);
    EXPECT_EQ(settings.returnPeriod(), 2);
    settings.setReturnPeriod(100);
    settings.setTextB(L"storm.idf");
    EXPECT_EQ(definition->setFileInterpreterSettings(settings), Oxad::eNotOpenForWrite);
  }
  {
    PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForWrite);
    ASSERT_EQ(definition->setFileInterpreterSettings(settings), Oxad::eOk);
  }
  ScratchFolder folder;
  ASSERT_EQ(db.saveAs(folder.path() / "settings.oxd"), Oxad::eOk);
  OxDbDatabase reopened(false);
  ASSERT_EQ(reopened.readVexFile(folder.path() / "settings.oxd"), Oxad::eOk);
  PnOpenedObject<PnDbNetworkCatalogDef> definition(PnDbNetworkCatalogDef::getCatalogDefId(&reopened, false),
                                                   OxDb::kForRead);
  ASSERT_TRUE(definition);
  PnStormSewerSettings read;
  ASSERT_EQ(definition->getFileInterpreterSettings(read), Oxad::eOk);
  EXPECT_EQ(read.returnPeriod(), 100);
  EXPECT_EQ(read.textB(), L"storm.idf");
  EXPECT_EQ(read, settings);
}

TEST(PnDbNetworkCatalogDef, AShortSettingsRecordFailsAndLeavesTheSettings) {
  OxDbDatabase db;
  const OxDbObjectId id = PnDbNetworkCatalogDef::getCatalogDefId(&db, true);
  PnOpenedObject<PnDbNetworkCatalogDef> definition(id, OxDb::kForWrite);
  ASSERT_TRUE(definition);
  OxDbUndoFiler filer;
  filer.setObjectVersion(1214);
  ASSERT_EQ(definition->dwgOutFields(&filer), Oxad::eOk);
  // The same record with the settings cut short.
  const std::vector<std::uint8_t> whole = filer.buffer();
  OxDbUndoFiler shortened;
  shortened.setObjectVersion(1214);
  shortened.setInput(whole.data(), whole.size() - 10);
  PnStormSewerSettings changed;
  changed.setReturnPeriod(7);
  ASSERT_EQ(definition->setFileInterpreterSettings(changed), Oxad::eOk);
  EXPECT_NE(definition->dwgInFields(&shortened), Oxad::eOk);
  PnStormSewerSettings kept;
  definition->getFileInterpreterSettings(kept);
  EXPECT_EQ(kept.returnPeriod(), 7);
}
