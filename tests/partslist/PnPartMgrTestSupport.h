// PnPartMgrTestSupport.h — a copy of the sample catalog with content drawings, a drawing, and part helpers.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxDbUtil.h"
#include "ox/OxHostContentSetup.h"
#include "parts/PnNetworkPartEnumMapMgr.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnPartMgr.h"
#include "pipe/PnDbPipe.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnParamPartServices.h"
#include "structure/PnDbStructure.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"

namespace pmtest {

inline constexpr const wchar_t* kCylinderFamily = L"9B122F06-419D-4EF9-9CB8-7F80C49950BD";
inline constexpr const wchar_t* kCircularPipeFamily = L"26023F0C-F8AF-40FD-B66E-0FFB17A46DD8";
inline constexpr const wchar_t* kEllipticalPipeFamily = L"58B5F1AD-5648-45AB-9732-3FC2AFE89190";

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}
inline void replaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
  std::string text = readText(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  writeText(file, text);
}

// A content drawing of a cylindrical structure: diameter and height parameters driving
// one cylinder body standing on the origin, a dependent object, an insertion point on the
// cylinder's top centre.
inline void writeStructureContent(const std::filesystem::path& file) {
  ASSERT_TRUE(PnParamPartServices::writeCylinderContent(file.string(), PnContextId::eStructDiameter,
                                                        PnContextId::eStructHeight));
}

// A pipe content drawing: a circular profile whose diameter is the inner diameter.
inline void writePipeContent(const std::filesystem::path& file) {
  ASSERT_TRUE(
      PnParamPartServices::writeCircularProfileContent(file.string(), PnContextId::ePipeInnerDiameter, 5.0, 5.0));
}

// The sample content copied to a temporary folder, the families given content drawings
// and the circular pipes the sizes 12, 15, 18 and 24 mm; the preferences point at it. A
// drawing is the working database.
class PartMgrCatalog : public ::testing::Test {
protected:
  void SetUp() override {
    PnNetworkPartEnumMapMgr::initFixedMaps();
    PnNetworkPartEnumMapMgr::initExtensibleMaps();
    folder = std::filesystem::temp_directory_path() /
             ("pn_partmgr_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::copy(winToUtf8(OxHostContentSetup::defaultContentFolder()), folder,
                          std::filesystem::copy_options::recursive);
    const auto structures = folder / "Structures" / "Cylindrical Structures" / "Concentric Cylindrical Structure.xml";
    replaceIn(structures, "<Recipe></Recipe>", "<Recipe>Cylindrical Structures/Cylinder.pnd</Recipe>");
    writeStructureContent(folder / "Structures" / "Cylindrical Structures" / "Cylinder.pnd");
    const auto pipes = folder / "Pipes" / "Circular Pipes" / "Concrete Circular Pipe.xml";
    replaceIn(pipes, "<Recipe></Recipe>", "<Recipe>Circular Pipes/Pipe.pnd</Recipe>");
    patchPipeSizes(pipes);
    writePipeContent(folder / "Pipes" / "Circular Pipes" / "Pipe.pnd");
    WinRegistryStore::resetProcess();
    oxdbHostApplicationServices()->setUserRegistryProductRootKey(
        OxDbHostApplicationServices::defaultUserRegistryProductRootKey());
    ASSERT_TRUE(OxHostContentSetup::installPreferences(winFromUtf8(folder.string())));
    clearPartCatalogMap(getPartCatalogMap());
    m_savedWorking = oxdbHostApplicationServices()->workingDatabase();
    oxdbHostApplicationServices()->setWorkingDatabase(&db);
    PnPartCatalogId id;
    catalog = getPartCatalog(getPartCatalogMap(), getCurrentPartCatalogId(id));
    ASSERT_NE(catalog, nullptr);
  }
  void TearDown() override {
    oxdbHostApplicationServices()->setWorkingDatabase(m_savedWorking);
    clearPartCatalogMap(getPartCatalogMap());
    // Other tests of the process find the sample content through the default preferences.
    WinRegistryStore::resetProcess();
    OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder());
    std::filesystem::remove_all(folder);
  }
  static void patchPipeSizes(const std::filesystem::path& pipes) {
    std::string text = readText(pipes);
    for (const auto& [from, to] : {std::pair{">300.0000<", ">12.0000<"}, {">450.0000<", ">15.0000<"},
                                   {">600.0000<", ">18.0000<"}, {">900.0000<", ">24.0000<"}}) {
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, std::string(from).size(), to);
    }
    writeText(pipes, text);
  }

  OxDbObjectId addPipe(const OxGePoint3d& start, const OxGePoint3d& end) {
    auto* pipe = new PnDbPipe;
    pipe->setLinePt1Pt2(start, end);
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, pipe, id), Oxad::eOk);
    pipe->close();
    return id;
  }
  // A pipe of the circular family sized at the diameter (in mm) through the manager.
  OxDbObjectId sizedPipe(PnPartMgr& manager, double diameterMm) {
    const OxDbObjectId id = addPipe({0, 0, 100}, {10, 0, 99});
    EXPECT_TRUE(manager.setPipeFamily(kCircularPipeFamily));
    EXPECT_TRUE(manager.selectPipeSizeByDiameter(diameterMm));
    EvWriteScope<PnDbPipe> pipe(id);
    int status = -1;
    manager.createPipe(status, &db, pipe.get());
    EXPECT_EQ(status, 0);
    return id;
  }
  OxDbObjectId addStructure() {
    auto* structure = new PnDbStructure;
    OxDbObjectId id;
    EXPECT_EQ(oxdbAppendToModelSpace(&db, structure, id), Oxad::eOk);
    structure->close();
    return id;
  }

  std::filesystem::path folder;
  OxDbDatabase db;
  PnPartCatalog* catalog = nullptr;

private:
  OxDbDatabase* m_savedWorking = nullptr;
};

}  // namespace pmtest
