// A catalog's construction: file paths from the preferences, the last error, the catalog configuration, reloads.
#include <gtest/gtest.h>

#include "PnCatalogFileFixture.h"
#include "catalog/PnCatalogScriptSlot.h"
#include "com/ComScriptHost.h"
#include "com/ComScriptHostFactory.h"
#include "win/WinNoCase.h"

using namespace catalogtest;

namespace {
// Builds catalogs through the fixture and checks what construction leaves behind: the two file
// paths, the last error and shared content path, the raw table cache size, and the settings handed
// on to the table handler, its expander and the XML reader. A built catalog stays registered under
// its ids, so a test that changes the configuration for the same ids calls clearPartCatalogMap
// before testCatalog, or it would get the earlier object back. reloadConfiguration is the other
// way to pick up a change and keeps the object.
class PnPartCatalogConstruction : public CatalogFileFixture {};
}  // namespace

TEST_F(PnPartCatalogConstruction, TakesItsFilePathsFromThePreferencesNamedByTheIds) {
  useScratchContent();
  PnPartCatalog* catalog = testCatalog();
  EXPECT_EQ(catalog->getPipeCatalogFile(), folder.wide("pipes.xml"));
  EXPECT_EQ(catalog->getStructureCatalogFile(), folder.wide("structures.xml"));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  // The stored path is the preference with a backslash appended, whatever separators the
  // preference itself uses.
  EXPECT_EQ(getLastSharedContentPath(), folder.wide() + L"\\");
  // Preference names compare without case, so an id in other case finds the same files.
  clearPartCatalogMap(getPartCatalogMap());
  // The registry compares ids without case too, so without the clearing above this would return
  // the first catalog and look up no preference.
  PnPartCatalog* lower = catalogOf(WinNoCase::lower(kStructureId), WinNoCase::lower(kPipeId));
  EXPECT_EQ(lower->getPipeCatalogFile(), folder.wide("pipes.xml"));
  EXPECT_EQ(lower->getStructureCatalogFile(), folder.wide("structures.xml"));
  // An id without a preference gives an empty path.
  PnPartCatalog* unknown = catalogOf(L"no-such-structure", L"no-such-pipe");
  EXPECT_TRUE(unknown->getPipeCatalogFile().empty());
  EXPECT_TRUE(unknown->getStructureCatalogFile().empty());
}

TEST_F(PnPartCatalogConstruction, EndsWithLastError21WithoutASharedContentPath) {
  setPreference(kPipeId, L"/nowhere/pipes.xml");
  // A different error is planted first, so the value read below must have been set by
  // construction.
  setCatalogLastError(eCatErrTableRead);
  testCatalog();
  EXPECT_EQ(getCatalogLastError(), eCatErrSharedContentMissing);
  EXPECT_TRUE(getLastSharedContentPath().empty());

  // A path that names a missing folder is still a path: 0.
  setPreference(L"SharedContentPath", L"/nowhere/content");
  // New ids are needed here: the first pair is already registered and would not be constructed
  // again.
  catalogOf(L"s2", L"p2");
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_EQ(getLastSharedContentPath(), L"/nowhere/content\\");
}

TEST_F(PnPartCatalogConstruction, RawTableCacheSizeKeepsUpTo100AndTurnsOffForNoPositiveNumber) {
  useScratchContent();
  struct Case {
    const char* element;  // nullptr: no element
    std::int32_t size;
  };
  // A size above 100 becomes 10 and is not cut to 100. The text is read as a leading number: " 7"
  // skips the blank, "12abc" stops at the letter, "abc" and an empty text give 0. A negative size
  // is kept as it is, so -5 stays -5.
  const Case cases[] = {{"100", 100}, {"101", 10}, {"250", 10}, {"1", 1},     {" 7", 7},  {"12abc", 12},
                        {"0", 0},     {"-5", -5},  {"abc", 0},  {"", 0},      {nullptr, 0}};
  for (const Case& c : cases) {
    writeConfiguration(c.element ? std::string("<PnuRawTableCacheSize>") + c.element + "</PnuRawTableCacheSize>" : "");
    clearPartCatalogMap(getPartCatalogMap());
    PnPartCatalog* catalog = testCatalog();
    EXPECT_EQ(catalog->getRawTableCacheSize(), c.size) << (c.element ? c.element : "none");
    // The cached family-table lookup makes a cache with that capacity.
    EXPECT_EQ(catalog->obtainRawTableCache(1)->getCapacity(), c.size);
  }
}

TEST_F(PnPartCatalogConstruction, WithoutConfigurationFileTheModeIsOneAndWhiteSpaceOff) {
  useScratchContent();
  PnPartCatalog* catalog = testCatalog();
  EXPECT_EQ(catalog->getTableHandler().getTableExpandMode(), 1);
  EXPECT_FALSE(catalog->getTableHandler().getWhiteSpaceFormat());
  EXPECT_FALSE(catalog->getXmlReader().getWhiteSpaceFormat());
  EXPECT_EQ(catalog->getRawTableCacheSize(), 0);
  // getRawTableCache only looks a cache up, so it is null as long as obtainRawTableCache has not
  // made one for that id.
  EXPECT_EQ(catalog->getRawTableCache(1), nullptr);
}

TEST_F(PnPartCatalogConstruction, TakesExpansionModeAndWhiteSpaceFormatFromTheConfiguration) {
  useScratchContent();
  struct Case {
    const char* mode;
    const char* whiteSpace;
    std::int32_t expectedMode;
    bool expectedWhiteSpace;
  };
  // Modes 2, -1 and 0 are kept, while 3 and an empty text become 0, which differs from the 1 used
  // without a file. White space is on for "True", "true" and "1" and off for "yes" and "0".
  const Case cases[] = {{"2", "True", 2, true},   {"-1", "1", -1, true}, {"0", "true", 0, true},
                        {"3", "yes", 0, false},   {"", "0", 0, false}};
  for (const Case& c : cases) {
    writeConfiguration(std::string("<PnTableExpandMode>") + c.mode + "</PnTableExpandMode><PnXmlWhiteSpaceFormat>" +
                       c.whiteSpace + "</PnXmlWhiteSpaceFormat>");
    clearPartCatalogMap(getPartCatalogMap());
    PnPartCatalog* catalog = testCatalog();
    EXPECT_EQ(catalog->getTableHandler().getTableExpandMode(), c.expectedMode) << c.mode;
    EXPECT_EQ(catalog->getTableHandler().getExpander().getMinusOneMode(), c.expectedMode == -1) << c.mode;
    EXPECT_EQ(catalog->getTableHandler().getWhiteSpaceFormat(), c.expectedWhiteSpace) << c.whiteSpace;
    EXPECT_EQ(catalog->getXmlReader().getWhiteSpaceFormat(), c.expectedWhiteSpace) << c.whiteSpace;
  }
}

TEST_F(PnPartCatalogConstruction, ReloadConfigurationSeesAChangedFile) {
  useScratchContent();
  writeConfiguration("<PnuRawTableCacheSize>5</PnuRawTableCacheSize><PnTableExpandMode>-1</PnTableExpandMode>");
  PnPartCatalog* catalog = testCatalog();
  ASSERT_EQ(catalog->getRawTableCacheSize(), 5);
  ASSERT_TRUE(catalog->getTableHandler().getExpander().getMinusOneMode());

  writeConfiguration("<PnuRawTableCacheSize>40</PnuRawTableCacheSize><PnTableExpandMode>2</PnTableExpandMode>"
                     "<PnXmlWhiteSpaceFormat>True</PnXmlWhiteSpaceFormat>");
  // The same object takes the new values: the size goes from 5 to 40, and leaving mode -1 must
  // also switch off the expander's own flag.
  catalog->reloadConfiguration();
  EXPECT_EQ(catalog->getRawTableCacheSize(), 40);
  EXPECT_EQ(catalog->getTableHandler().getTableExpandMode(), 2);
  EXPECT_FALSE(catalog->getTableHandler().getExpander().getMinusOneMode());
  EXPECT_TRUE(catalog->getXmlReader().getWhiteSpaceFormat());
}

TEST_F(PnPartCatalogConstruction, HandsTheScriptEngineAndPartsToItsHelpers) {
  useScratchContent();
  PnPartCatalog* catalog = testCatalog();
  // One engine serves the whole catalog. The XML reader has a table handler of its own, with its
  // own expander, so the pointer has to reach that second pair as well.
  PnuCatalogScriptEngine* engine = &catalog->getScriptEngine();
  EXPECT_EQ(catalog->getValidator().getXmlReader(), &catalog->getXmlReader());
  EXPECT_EQ(catalog->getValidator().getTableHandler(), &catalog->getTableHandler());
  EXPECT_EQ(catalog->getValidator().getScriptEngine(), engine);
  EXPECT_EQ(catalog->getTableHandler().getScriptEngine(), engine);
  EXPECT_EQ(catalog->getTableHandler().getExpander().getScriptEngine(), engine);
  EXPECT_EQ(catalog->getXmlReader().getTableHandler().getScriptEngine(), engine);
  EXPECT_EQ(catalog->getXmlReader().getTableHandler().getExpander().getScriptEngine(), engine);
}

TEST_F(PnPartCatalogConstruction, ReleasingAndDestroyingACatalogReleaseTheProcessScriptHost) {
  std::unique_ptr<ComScriptHost> host;
  ASSERT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eOk);
  // release() moves ownership to the process-wide slot and leaves the local pointer empty, so it
  // can take the second host below.
  PnCatalogScriptSlot::scriptHost() = host.release();
  PnCatalogScriptSlot::value() = new ComVariant;
  PnPartCatalog* catalog = testCatalog();
  setCatalogLastError(eCatErrTableRead);
  catalog->releaseScriptHost();
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_EQ(PnCatalogScriptSlot::scriptHost(), nullptr);
  EXPECT_EQ(PnCatalogScriptSlot::value(), nullptr);

  ASSERT_EQ(ComScriptHostFactory::create(host), ComScriptStatus::eOk);
  PnCatalogScriptSlot::scriptHost() = host.release();
  // No explicit releaseScriptHost this time: emptying the map destroys the registered catalog, and
  // that alone must empty the slot.
  clearPartCatalogMap(getPartCatalogMap());
  EXPECT_EQ(PnCatalogScriptSlot::scriptHost(), nullptr);
}

TEST_F(PnPartCatalogConstruction, WithoutAProductRootKeyNoPreferenceIsRead) {
  useScratchContent();
  // The key is emptied after the scratch content is set up, so the missing key is what makes the
  // paths empty.
  services()->setUserRegistryProductRootKey(L"");
  PnPartCatalog* catalog = testCatalog();
  EXPECT_TRUE(catalog->getPipeCatalogFile().empty());
  EXPECT_TRUE(catalog->getProfileKey().empty());
  EXPECT_TRUE(catalog->getPreferencesKey().empty());
  EXPECT_FALSE(catalog->setPreference(L"SharedContentPath", L"x"));
  // The shared content path is a preference too, so it is missing like the others and construction
  // ends with that error.
  EXPECT_EQ(getCatalogLastError(), eCatErrSharedContentMissing);
}
