// Environment variables with Windows name rules, expansion, and the process id.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "win/WinEnvironment.h"

// Checks environment access with Windows rules on top of the process's own variables. Names match
// without case, values are stored as UTF-8, and percent references are replaced only when the
// variable exists. Results are compared with getenv where the stored spelling or bytes matter. The
// environment is shared by the whole process, so the tests remove the variables they set.
TEST(WinEnvironment, NamesCompareWithoutCaseAndKeepTheExistingSpelling) {
  ASSERT_TRUE(winSetEnvironmentVariable(L"PnTest_Dir", L"/content/\u00fc"));
  std::wstring value;
  ASSERT_TRUE(winGetEnvironmentVariable(L"PNTEST_DIR", value));
  EXPECT_EQ(value, L"/content/\u00fc");
  EXPECT_STREQ(std::getenv("PnTest_Dir"), "/content/\xC3\xBC");

  ASSERT_TRUE(winSetEnvironmentVariable(L"PNTEST_DIR", L"/other"));
  EXPECT_STREQ(std::getenv("PnTest_Dir"), "/other");
  EXPECT_EQ(std::getenv("PNTEST_DIR"), nullptr) << "no second variable under another spelling";

  ASSERT_TRUE(winRemoveEnvironmentVariable(L"pntest_dir"));
  EXPECT_FALSE(winGetEnvironmentVariable(L"PnTest_Dir", value));
  EXPECT_TRUE(winRemoveEnvironmentVariable(L"PnTest_Dir")) << "removing what is not there succeeds";

  EXPECT_FALSE(winSetEnvironmentVariable(L"", L"x"));
  // An equals sign separates name from value in the environment, so it cannot be part of a name.
  EXPECT_FALSE(winSetEnvironmentVariable(L"A=B", L"x"));
  EXPECT_FALSE(winGetEnvironmentVariable(L"", value));
}

TEST(WinEnvironment, ExpandsKnownReferencesAndKeepsTheRest) {
  ASSERT_TRUE(winSetEnvironmentVariable(L"PnTest_Content", L"/srv/content"));
  struct Case {
    const wchar_t* text;
    const wchar_t* expanded;
  };
  // In the "50% of" case the first percent sign pairs with no known name and stays, yet the next
  // one must still open the real reference.
  const Case cases[] = {
      {L"%PNTEST_CONTENT%\\Pipes", L"/srv/content\\Pipes"},
      {L"%PnTest_Content%%pntest_content%", L"/srv/content/srv/content"},
      {L"%PnTest_Unknown%\\x", L"%PnTest_Unknown%\\x"},
      {L"50% of %PnTest_Content%", L"50% of /srv/content"},
      {L"100%", L"100%"},
      {L"%%", L"%%"},
      {L"plain", L"plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(winExpandEnvironmentStrings(c.text), c.expanded) << c.text;
  winRemoveEnvironmentVariable(L"PnTest_Content");
}

TEST(WinEnvironment, ProcessIdIsThisProcess) { EXPECT_EQ(winProcessId(), static_cast<std::uint32_t>(::getpid())); }
