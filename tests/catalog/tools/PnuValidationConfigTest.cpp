// The validation configuration: mode names without case, an unknown name ignored, defaults without a file.
#include <gtest/gtest.h>

#include <string>

#include "catalog/tools/PnuCatalogXmlValCfg.h"
#include "win/ScratchFolder.h"

namespace {

// Writes small configuration files to a scratch folder, reads them back through readConfigFile and
// compares both modes and the return value. The parameterised cases cover known names, unknown
// names and a file that is not there; a separate test covers broken XML. The answer is true as
// soon as one of the two modes has a known name.
struct ConfigCase {
  const char* name;
  const char* elements;  // inside PnCatValConfigSet; null for no file
  std::int32_t validationMode;
  std::int32_t writebackMode;
  bool found;
};

class PnuValidationConfig : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(PnuValidationConfig, ReadsTheModesOrKeepsTheDefaults) {
  const ConfigCase& c = GetParam();
  ScratchFolder folder;
  if (c.elements != nullptr)
    folder.writeText("PnCatValCfg.xml", std::string("<?xml version=\"1.0\"?>\n<Settings><PnCatValConfigSet>") +
                                            c.elements + "</PnCatValConfigSet></Settings>\n");
  PnuValidationSettings settings;
  // Both modes start away from the defaults 1 and 0, so a case that expects the defaults shows
  // that the reader sets them itself and does not just leave the settings alone.
  settings.validationMode = PnuValidationSettings::eBasic;
  settings.writebackMode = PnuValidationSettings::eForceAll;
  EXPECT_EQ(PnuCatalogXmlValCfg().readConfigFile(folder.wide(), settings), c.found);
  EXPECT_EQ(settings.validationMode, c.validationMode);
  EXPECT_EQ(settings.writebackMode, c.writebackMode);
}

// In UnknownModeKeepsLevel1 the name Level9 is not known and leaves 1, while specialcaseonly gives
// 2, and that one hit makes the answer true. OnlyUnknownNames has no hit, so it ends like NoFile
// with 1, 0 and false.
INSTANTIATE_TEST_SUITE_P(
    Files, PnuValidationConfig,
    ::testing::Values(
        ConfigCase{"UpperCaseLevel2", "<ValidationMode>LEVEL2</ValidationMode>", 2, 0, true},
        ConfigCase{"LowerCaseLevel3AndForceAll",
                   "<ValidationMode>level3</ValidationMode><WritebackMode>ForceAll</WritebackMode>", 3, 3, true},
        ConfigCase{"UnknownModeKeepsLevel1",
                   "<ValidationMode>Level9</ValidationMode><WritebackMode>specialcaseonly</WritebackMode>", 1, 2, true},
        ConfigCase{"BasicAndAutoCorrect", "<ValidationMode>Basic</ValidationMode><WritebackMode>autocorrect</WritebackMode>",
                   0, 1, true},
        ConfigCase{"NeitherChild", "<Other>Level3</Other>", 1, 0, false},
        ConfigCase{"OnlyUnknownNames", "<ValidationMode>High</ValidationMode><WritebackMode>All</WritebackMode>", 1, 0,
                   false},
        ConfigCase{"NoFile", nullptr, 1, 0, false}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

TEST(PnuValidationConfigFile, AFileThatIsNoXmlKeepsTheDefaults) {
  ScratchFolder folder;
  // The text breaks off inside the closing tag. Level3 can be seen in it, but must not be taken
  // from a document that does not parse.
  folder.writeText("PnCatValCfg.xml", "<PnCatValConfigSet><ValidationMode>Level3</Valid");
  PnuValidationSettings settings;
  settings.validationMode = PnuValidationSettings::eLevel3;
  EXPECT_FALSE(PnuCatalogXmlValCfg().readConfigFile(folder.wide() + L"/", settings));
  EXPECT_EQ(settings.validationMode, PnuValidationSettings::eLevel1);
  EXPECT_EQ(settings.writebackMode, PnuValidationSettings::eNone);
}

}  // namespace
