// Reports of a missing catalog file or shared content folder: once per catalog, paths as literal text.
#include <gtest/gtest.h>

#include "PnCatalogFileFixture.h"
#include "frame/PnResourceModule.h"

using namespace catalogtest;

namespace {

class PnCatalogMissingContent : public CatalogFileFixture {
protected:
  // The content folder exists; the pipe catalog file named by the preferences does not.
  void SetUp() override {
    CatalogFileFixture::SetUp();
    useScratchContent();
    missingPipeFile = folder.wide("missing %s %n %d.xml");
    setPreference(kPipeId, missingPipeFile);
  }

  std::wstring missingPipeFile;
};

}  // namespace

TEST_F(PnCatalogMissingContent, AMissingCatalogFilePrintsOneLineWithThePathAsLiteralText) {
  PnPartCatalog* catalog = testCatalog();
  ASSERT_TRUE(printed.empty());
  EXPECT_EQ(catalog->getCatalogFileForDomain(1), missingPipeFile);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], loadModuleString(1242) + missingPipeFile + loadModuleString(1236) + L"\n");
  EXPECT_FALSE(loadModuleString(1242).empty());
  EXPECT_FALSE(loadModuleString(1236).empty());
  EXPECT_TRUE(catalog->isMissingContentReported());

  // Reported once: neither the same file nor the shared folder again.
  catalog->getCatalogFileForDomain(1);
  setPreference(L"SharedContentPath", folder.wide("gone"));
  EXPECT_EQ(catalog->getSharedContentPath(), folder.wide("gone") + L"\\");
  EXPECT_EQ(printed.size(), 1u);
}

TEST_F(PnCatalogMissingContent, AnExistingFilePrintsNothingAndABadDomainReportsItsEmptyPathOnce) {
  PnPartCatalog* catalog = testCatalog();
  EXPECT_EQ(catalog->getCatalogFileForDomain(2), folder.wide("structures.xml"));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_TRUE(printed.empty());
  EXPECT_FALSE(catalog->isMissingContentReported());

  // Domain 3 has no catalog file: its path is empty, which names no existing file, so the
  // missing-file line is printed with nothing between its two texts.
  EXPECT_TRUE(catalog->getCatalogFileForDomain(3).empty());
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], loadModuleString(1242) + loadModuleString(1236) + L"\n");
  EXPECT_TRUE(catalog->isMissingContentReported());

  // Reported once: the missing pipe file stays quiet afterwards.
  EXPECT_EQ(catalog->getCatalogFileForDomain(1), missingPipeFile);
  EXPECT_EQ(printed.size(), 1u);
}

TEST_F(PnCatalogMissingContent, AMissingSharedFolderPrintsOnlyInOutputModesOneAndThree) {
  setPreference(L"SharedContentPath", folder.wide("gone"));
  struct Case {
    int mode;
    bool prints;
  };
  for (const Case c : {Case{1, true}, Case{3, true}, Case{0, false}, Case{2, false}}) {
    printed.clear();
    clearPartCatalogMap(getPartCatalogMap());
    PnvOutputMode::setOutputMode(c.mode);
    PnPartCatalog* catalog = testCatalog();  // construction takes the shared path
    EXPECT_TRUE(catalog->isMissingContentReported()) << c.mode;
    ASSERT_EQ(printed.size(), c.prints ? 1u : 0u) << c.mode;
    if (c.prints) {
      EXPECT_EQ(printed[0], loadModuleString(1241) + L"\n");
    }
    // The flag, set in every mode, keeps the missing file quiet afterwards.
    catalog->getCatalogFileForDomain(1);
    EXPECT_EQ(printed.size(), c.prints ? 1u : 0u) << c.mode;
  }
}

TEST_F(PnCatalogMissingContent, SharedContentPathEndsInABackslashAndEmptyGives21) {
  PnPartCatalog* catalog = testCatalog();
  EXPECT_EQ(catalog->getSharedContentPath(), folder.wide() + L"\\");
  setPreference(L"SharedContentPath", folder.wide() + L"\\");
  EXPECT_EQ(catalog->getSharedContentPath(), folder.wide() + L"\\");
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  setPreference(L"SharedContentPath", L"");
  EXPECT_TRUE(catalog->getSharedContentPath().empty());
  EXPECT_EQ(getCatalogLastError(), eCatErrSharedContentMissing);
}
