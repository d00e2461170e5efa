// Materials of a drawing: the global material made on first request (not while a file is read), the current material.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ox/OxDbDatabase.h"
#include "ox/OxDbDictionary.h"
#include "ox/OxDbMaterial.h"

namespace {

TEST(OxDbMaterials, TheGlobalMaterialIsMadeOnFirstRequestAndKeptInTheMaterialDictionary) {
  OxDbDatabase db;
  // With false the call only looks, and a new drawing has no global material yet. Without the
  // argument it makes one; a second request must return the same id.
  EXPECT_TRUE(db.globalMaterialId(false).isNull());
  const OxDbObjectId global = db.globalMaterialId();
  ASSERT_FALSE(global.isNull());
  EXPECT_EQ(db.globalMaterialId(), global);
  OxDbMaterial* material = nullptr;
  ASSERT_EQ(oxdbOpenObject(material, global, OxDb::kForRead), Oxad::eOk);
  EXPECT_EQ(material->name(), L"Global");
  material->close();
  // No current material was set, so the global one stands in.
  EXPECT_EQ(db.currentMaterialId(), global);
}

TEST(OxDbMaterials, TheCurrentMaterialIsAMaterialOfTheDrawingAndFallsBackToTheGlobalOne) {
  OxDbDatabase db;
  OxDbDatabase other;
  EXPECT_EQ(db.setCurrentMaterialId(OxDbObjectId::kNull), Oxad::eNullObjectId);
  EXPECT_EQ(db.setCurrentMaterialId(db.layerZeroId()), Oxad::eWrongObjectType);
  // The id does name a material, but one of another drawing, and it is refused with the same
  // status as a layer.
  EXPECT_EQ(db.setCurrentMaterialId(other.globalMaterialId()), Oxad::eWrongObjectType);
  OxDbDictionary* named = nullptr;
  ASSERT_EQ(oxdbOpenObject(named, db.namedObjectsDictionaryId(), OxDb::kForWrite), Oxad::eOk);
  auto* brick = new OxDbMaterial;
  brick->setName(L"Brick");
  OxDbObjectId brickId;
  ASSERT_EQ(named->setAt(L"MaterialTest.Brick", brick, brickId), Oxad::eOk);
  brick->close();
  named->close();
  ASSERT_EQ(db.setCurrentMaterialId(brickId), Oxad::eOk);
  EXPECT_EQ(db.currentMaterialId(), brickId);
  OxDbObject* opened = nullptr;
  ASSERT_EQ(oxdbOpenObject(opened, brickId, OxDb::kForWrite), Oxad::eOk);
  opened->erase();
  opened->close();
  // The id of the erased material must no longer be given out, though it was set and never taken
  // back.
  EXPECT_EQ(db.currentMaterialId(), db.globalMaterialId());
}

TEST(OxDbMaterials, AReopenedDrawingKeepsItsGlobalMaterialAndADrawingWithoutOneGetsItOnlyAfterReading) {
  // The process id keeps test runs at the same time from sharing the file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ox-material-" + std::to_string(::getpid()) + ".oxd");
  {
    OxDbDatabase db;
    ASSERT_FALSE(db.globalMaterialId().isNull());
    ASSERT_EQ(db.saveAs(file), Oxad::eOk);
  }
  {
    OxDbDatabase reread(false);
    ASSERT_EQ(reread.readVexFile(file), Oxad::eOk);
    EXPECT_FALSE(reread.globalMaterialId(false).isNull());
  }
  {
    // The global material is never requested here, so the file is saved without one.
    OxDbDatabase without;
    ASSERT_EQ(without.saveAs(file), Oxad::eOk);
    OxDbDatabase reread(false);
    ASSERT_EQ(reread.readVexFile(file), Oxad::eOk);
    // This look has to come before the next line, whose request makes the material. Reading must
    // not have made it already.
    EXPECT_TRUE(reread.globalMaterialId(false).isNull());
    EXPECT_FALSE(reread.globalMaterialId().isNull());
  }
  std::filesystem::remove(file);
}

}  // namespace
