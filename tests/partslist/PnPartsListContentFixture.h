// PnPartsListContentFixture.h — a drawing whose current catalog is generated for the test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PnPartsListContentText.h"
#include "PnPartsListTestSupport.h"
#include "catalog/PnPartCatalog.h"
#include "catalog/PnPartCatalogMap.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxHostContentSetup.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"

namespace contenttest {

namespace fs = std::filesystem;
using contenttext::Family;

inline constexpr char kPipeCatalogId[] = "F670B5B9-DA12-476d-B461-4FB5C5650A82";
inline constexpr char kStructureCatalogId[] = "F1FEBE2D-D589-4f85-BF8E-650ED06A5EA5";

inline void writeFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The sample content copied to a folder of the test's own, the preferences pointing at it
// and the catalog registry emptied; writeCatalogs replaces the two catalog files by
// generated ones. Everything is put back afterwards.
class ContentDrawing : public pntest::PartsListDrawing {
protected:
  void SetUp() override {
    PartsListDrawing::SetUp();
    folder = fs::temp_directory_path() / ("pn_content_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(winToUtf8(OxHostContentSetup::defaultContentFolder()), folder / "Content", fs::copy_options::recursive);
    WinRegistryStore::resetProcess();
    oxdbHostApplicationServices()->setUserRegistryProductRootKey(
        OxDbHostApplicationServices::defaultUserRegistryProductRootKey());
    ASSERT_TRUE(OxHostContentSetup::installPreferences(content()));
    clearPartCatalogMap(getPartCatalogMap());
  }
  void TearDown() override {
    clearPartCatalogMap(getPartCatalogMap());
    WinRegistryStore::resetProcess();
    OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder());
    fs::remove_all(folder);
    PartsListDrawing::TearDown();
  }

  std::wstring content() const { return winFromUtf8((folder / "Content").string()); }
  fs::path contentPath() const { return folder / "Content"; }

  static void write(const fs::path& file, const std::string& text) { writeFile(file, text); }
  void writeDomain(const std::string& subFolder, const std::string& file, const std::string& id,
                   const std::vector<Family>& families) {
    const fs::path base = contentPath() / subFolder;
    write(base / file, contenttext::catalog(id, subFolder + " generated", families));
    for (const Family& family : families) write(base / contenttext::tableFile(family), family.table);
  }
  // Both catalog files anew; the registry forgets the catalog read so far.
  void writeCatalogs(const std::vector<Family>& pipes, const std::vector<Family>& structures) {
    writeDomain("Pipes", "MetricPipes.xml", kPipeCatalogId, pipes);
    writeDomain("Structures", "MetricStructures.xml", kStructureCatalogId, structures);
    clearPartCatalogMap(getPartCatalogMap());
  }

  fs::path folder;
};

}  // namespace contenttest
