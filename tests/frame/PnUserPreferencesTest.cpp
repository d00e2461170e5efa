// The user's preferences in the registry: the profile path, the kinds of preference keys, values of any type.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/PnCatalogFileFixture.h"
#include "catalog/PnCatalogPreferences.h"
#include "frame/PnUserPreferences.h"

using namespace catalogtest;

namespace {

// Checks how preferences are located, read and written in the registry, from plain string values
// up to the catalog's own preferences. The tests store values directly through the registry calls
// or the fixture's helpers and then read them through the functions under test, or write through
// those functions and read back. The preference functions depend on the current profile, which is
// named by the unnamed value of the Profiles key, so several tests blank that value to see what
// happens without a profile. The plain registry string functions take a hive and a path and need
// no profile.
class PnUserPreferences : public CatalogFileFixture {
protected:
  // Opens the key below the current user's hive, creating it when it is absent. The caller owns
  // the handle and has to close it. A failure is recorded without stopping the test.
  static WinHKey key(const std::wstring& path) {
    WinHKey handle = kWinHKeyNull;
    EXPECT_EQ(winRegCreateKeyEx(kWinHKeyCurrentUser, path, WinReg::kKeyAllAccess, &handle), Win::eSuccess);
    return handle;
  }
  static std::wstring profileKey() { return std::wstring(kRootKey) + L"\\Profiles\\" + kProfile; }
};

}  // namespace

// The same value name is stored under three keys with different texts, so the text read back shows
// which key was used: kind 1 and kind 2 each have a key below Preferences, while kind 3 reads the
// profile key itself.
TEST_F(PnUserPreferences, ThePreferenceKindChoosesTheKeyBelowTheCurrentProfile) {
  writeValue(profileKey() + L"\\Preferences\\PnUiNetwork130", L"Value", L"network");
  writeValue(profileKey() + L"\\Preferences\\PnPressurePipes130", L"Value", L"pressure");
  writeValue(profileKey(), L"Value", L"profile");
  EvRmCString value;
  EXPECT_EQ(readNetworkPreference(1, value, L"Value"), L"network");
  EXPECT_EQ(readNetworkPreference(2, value, L"Value"), L"pressure");
  EXPECT_EQ(readNetworkPreference(3, value, L"Value"), L"profile");
  EXPECT_TRUE(readNetworkPreference(1, value, L"Missing").empty());
  EvRmCString path;
  // The middle argument has no influence on the result here: the path still ends in the current
  // profile's name.
  EXPECT_EQ(buildProfileRegistryPath(1, L"ignored", path), profileKey());
}

TEST_F(PnUserPreferences, WithoutACurrentProfileThePreferenceKeyIsTakenBelowTheHive) {
  WinRegistryStore::resetProcess();
  writeValue(L"Preferences\\PnUiNetwork130", L"SharedContentPath", L"/from/hive");
  // Starts with text in it, so a result that merely handed back the old contents would not pass as
  // empty.
  EvRmCString path = L"stale";
  EXPECT_TRUE(buildProfileRegistryPath(1, L"", path).empty());
  EvRmCString value;
  EXPECT_EQ(readNetworkPreference(1, value, L"SharedContentPath"), L"/from/hive");
  // An empty profile name is no profile either.
  writeValue(std::wstring(kRootKey) + L"\\Profiles", L"", L"");
  EXPECT_TRUE(buildProfileRegistryPath(1, L"", path).empty());
  // Without a product root key no path can be formed at all.
  services()->setUserRegistryProductRootKey(L"");
  EXPECT_TRUE(readNetworkPreference(1, value, L"SharedContentPath").empty());
  // Without a root key the write must fail too, rather than fall back to a key directly below the
  // hive.
  EXPECT_FALSE(writeNetworkPreference(1, L"SharedContentPath", L"x"));
}

TEST_F(PnUserPreferences, ValuesOfAnyTypeReadAsTextEndingAtTheirStoredLength) {
  const std::wstring path = L"Software\\PnTest\\Values";
  WinHKey handle = key(path);
  winRegSetStringValue(handle, L"terminated", L"abc");
  // Stored without a closing null, so the reader has to stop at the stored length of six
  // characters.
  winRegSetUnterminatedStringValue(handle, L"unterminated", L"abcdef");
  winRegSetStringValue(handle, L"expand", L"%TEMP%\\x", WinReg::eExpandString);
  winRegSetDwordValue(handle, L"number", 4096u);
  // The largest 32-bit value has to read as 4294967295; a signed conversion would give -1.
  winRegSetDwordValue(handle, L"big", 0xFFFFFFFFu);
  winRegSetMultiStringValue(handle, L"multi", {L"first", L"second"});
  const wchar_t embedded[] = L"ab\0cd";
  // Five characters are stored: a, b, a null, c and d. The array's own closing null is left out of
  // the size. Reading stops at the embedded null, which gives "ab".
  winRegSetValueEx(handle, L"embedded", WinReg::eString, embedded, 5 * sizeof(wchar_t));
  const wchar_t binary[] = L"xyz";
  winRegSetValueEx(handle, L"binary", WinReg::eBinary, binary, 3 * sizeof(wchar_t));
  // A size that is no whole number of characters: the last partial one is kept, zero-filled.
  const std::uint8_t odd[] = {'Q', 0, 0, 0, 'R', 0};
  // The expected "QR" relies on a four-byte wchar_t: the first four bytes make Q, and the
  // remaining two are filled up with zeros to make R.
  winRegSetValueEx(handle, L"odd", WinReg::eBinary, odd, sizeof odd);
  winRegSetValueEx(handle, L"empty", WinReg::eString, nullptr, 0);
  winRegSetStringValue(handle, L"", L"unnamed");
  winRegCloseKey(handle);

  struct Case {
    const wchar_t* name;
    const wchar_t* text;
  };
  const Case cases[] = {{L"terminated", L"abc"}, {L"unterminated", L"abcdef"}, {L"expand", L"%TEMP%\\x"},
                        {L"number", L"4096"},    {L"big", L"4294967295"},     {L"multi", L"first"},
                        {L"embedded", L"ab"},    {L"binary", L"xyz"},         {L"odd", L"QR"},
                        {L"empty", L""},         {L"missing", L""}};
  for (const Case& c : cases) {
    // The values were stored below the current user, yet the local machine hive is passed: this
    // function must find them regardless of its hive argument.
    EXPECT_EQ(readCurrentUserRegistryString(kWinHKeyLocalMachine, path, c.name), c.text) << winToUtf8(c.name);
    EXPECT_EQ(readRegistryString(kWinHKeyCurrentUser, path, c.name), c.text) << winToUtf8(c.name);
  }
  // "(Default)" in exactly that case names the unnamed value.
  EXPECT_EQ(readRegistryString(kWinHKeyCurrentUser, path, L"(Default)"), L"unnamed");
  EXPECT_TRUE(readRegistryString(kWinHKeyCurrentUser, path, L"(default)").empty());
  EXPECT_TRUE(readRegistryString(kWinHKeyCurrentUser, L"Software\\PnTest\\Nowhere", L"x").empty());
  // The hive argument counts for readRegistryString.
  EXPECT_TRUE(readRegistryString(kWinHKeyLocalMachine, path, L"terminated").empty());
}

TEST_F(PnUserPreferences, WriteRegistryStringReportsFailureForAnEmptyTextAndAKeyItCannotMake) {
  const std::wstring path = L"Software\\PnTest\\Written";
  EXPECT_TRUE(writeRegistryString(kWinHKeyCurrentUser, path, L"name", L"value"));
  EXPECT_EQ(readRegistryString(kWinHKeyCurrentUser, path, L"name"), L"value");

  // An empty text is refused and the earlier value stays in place, so this function cannot be used
  // to clear a value.
  EXPECT_FALSE(writeRegistryString(kWinHKeyCurrentUser, path, L"name", L""));
  EXPECT_EQ(readRegistryString(kWinHKeyCurrentUser, path, L"name"), L"value");

  // A key name longer than the registry allows can be neither opened nor created.
  const std::wstring badPath = L"Software\\" + std::wstring(300, L'k');
  EXPECT_FALSE(writeRegistryString(kWinHKeyCurrentUser, badPath, L"name", L"value"));
  // Here each part of the path is a single character and only the depth of 600 levels is
  // excessive, unlike the overlong single name above.
  std::wstring deep = L"Software";
  for (int i = 0; i < 600; ++i) deep += L"\\d";
  EXPECT_FALSE(writeRegistryString(kWinHKeyCurrentUser, deep, L"name", L"value"));
}

TEST_F(PnUserPreferences, NetworkPreferencesAreWrittenBelowTheProfileEvenWhenEmpty) {
  EXPECT_TRUE(writeNetworkPreference(1, L"PipeContentPath", L"/content/pipes.xml"));
  EXPECT_EQ(preference(L"PipeContentPath"), L"/content/pipes.xml");
  // Unlike writeRegistryString, this function accepts an empty text and replaces the stored path
  // with it.
  EXPECT_TRUE(writeNetworkPreference(1, L"PipeContentPath", L""));
  EXPECT_EQ(preference(L"PipeContentPath"), L"");
  EXPECT_TRUE(writeNetworkPreference(2, L"Other", L"pressure"));
  EvRmCString value;
  EXPECT_EQ(readNetworkPreference(2, value, L"Other"), L"pressure");

  EXPECT_EQ(getContentPathSettingName(1), L"PipeContentPath");
  EXPECT_EQ(getContentPathSettingName(2), L"StructureContentPath");
  // Only kinds 1 and 2 have a content path setting; kind 3 answers with an empty name.
  EXPECT_TRUE(getContentPathSettingName(3).empty());
}

TEST_F(PnUserPreferences, CatalogPreferencesNeedAProfile) {
  useScratchContent();
  PnPartCatalog* catalog = testCatalog();
  EXPECT_EQ(catalog->getProfileKey(), profileKey());
  EXPECT_EQ(catalog->getPreferencesKey(), preferencesKey());
  EXPECT_TRUE(catalog->setPreference(L"Written", L"yes"));
  EXPECT_EQ(catalog->readPreference(L"Written"), L"yes");
  EXPECT_FALSE(catalog->setPreference(L"Written", L""));

  // Blanking the current profile's name takes the preferences key away. "Written" was stored under
  // the earlier profile's key, so it is no longer found, and new writes are refused.
  writeValue(std::wstring(kRootKey) + L"\\Profiles", L"", L"");
  EXPECT_TRUE(catalog->getPreferencesKey().empty());
  EXPECT_TRUE(catalog->readPreference(L"Written").empty());
  EXPECT_FALSE(catalog->setPreference(L"Written", L"again"));
}
