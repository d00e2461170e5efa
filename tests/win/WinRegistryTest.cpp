// Key-handle calls: the query protocol, access masks, paths, deletion and enumeration.
#include <gtest/gtest.h>

#include <cstring>

#include "ScratchFolder.h"
#include "win/WinRegistry.h"
#include "win/WinRegistryStore.h"

namespace {

// A private store with its current-user root open, so tests never meet.
class WinRegistryApi : public ::testing::Test {
protected:
  // A fatal assertion in SetUp keeps the test body from running, so the tests may use root without
  // checking it.
  void SetUp() override { ASSERT_EQ(winRegOpenRoot(store, WinReg::eCurrentUser, &root), Win::eSuccess); }
  // TearDown runs before the fixture's members are destroyed, so root is closed while its store
  // still exists.
  void TearDown() override { winRegCloseKey(root); }

  // Takes a path relative to root and hands the open handle to the caller, who must close it. A
  // failure is recorded but doesn't stop the test; the key starts as null, so a stale handle is
  // never returned.
  WinHKey create(std::wstring_view path, std::uint32_t access = WinReg::kKeyAllAccess) {
    WinHKey key = kWinHKeyNull;
    EXPECT_EQ(winRegCreateKeyEx(root, path, access, &key), Win::eSuccess);
    return key;
  }
  // Unlike create, this expects the key to exist. Tests use it to reach the same key again through
  // a narrower access mask.
  WinHKey open(std::wstring_view path, std::uint32_t access) {
    WinHKey key = kWinHKeyNull;
    EXPECT_EQ(winRegOpenKeyEx(root, path, access, &key), Win::eSuccess);
    return key;
  }

  WinRegistryStore store;
  WinHKey root = kWinHKeyNull;
};

// Counts the index up from 0 until a call gives anything but success. A handle without the right
// to enumerate therefore yields an empty list, just like a key without subkeys, so callers that
// care must check the status themselves.
std::vector<std::wstring> subkeyNames(WinHKey key) {
  std::vector<std::wstring> names;
  std::wstring name;
  for (std::uint32_t i = 0; winRegEnumKey(key, i, name) == Win::eSuccess; ++i) names.push_back(name);
  return names;
}

}  // namespace

TEST_F(WinRegistryApi, QueryTellsTheSizeFirstThenFillsABufferThatIsLargeEnough) {
  const WinHKey key = create(L"Software\\Maker");
  // The string setter stores the terminator too: "abc" takes four characters, which is 16 bytes
  // where wchar_t has four.
  ASSERT_EQ(winRegSetStringValue(key, L"Name", L"abc"), Win::eSuccess);
  const std::uint32_t stored = 4 * sizeof(wchar_t);  // terminator counted

  // A null data pointer asks only for type and size. The name is given in lower case here to show
  // that lookup ignores case.
  std::uint32_t type = 0, size = 0;
  ASSERT_EQ(winRegQueryValueEx(key, L"name", &type, nullptr, &size), Win::eSuccess);
  EXPECT_EQ(type, WinReg::eString);
  EXPECT_EQ(size, stored);

  // Two characters are half of what the value needs. The call must still report type and full
  // size, so that a caller can allocate and ask again.
  wchar_t small[2] = {L'x', L'x'};
  // The size goes both ways: capacity in bytes before the call, size of the value after it. It has
  // to be set again before every call that passes a buffer.
  size = sizeof small;
  type = 0;
  EXPECT_EQ(winRegQueryValueEx(key, L"Name", &type, small, &size), Win::eMoreData);
  EXPECT_EQ(size, stored);
  EXPECT_EQ(type, WinReg::eString);
  EXPECT_EQ(small[0], L'x') << "nothing is copied into a short buffer";

  // A capacity equal to the stored size is enough. The comparison gives the length 4 explicitly,
  // because a string built from the bare literal would stop before the terminator.
  wchar_t exact[4] = {};
  size = sizeof exact;
  ASSERT_EQ(winRegQueryValueEx(key, L"Name", nullptr, exact, &size), Win::eSuccess);
  EXPECT_EQ(std::wstring(exact, 4), std::wstring(L"abc\0", 4));

  // The filler makes a write beyond the value visible: elements 0 to 3 receive the text and its
  // terminator, and element 4 must still be y.
  wchar_t large[16];
  std::wmemset(large, L'y', 16);
  size = sizeof large;
  ASSERT_EQ(winRegQueryValueEx(key, L"Name", nullptr, large, &size), Win::eSuccess);
  EXPECT_EQ(size, stored);
  EXPECT_EQ(large[4], L'y') << "bytes past the value stay as they were";

  EXPECT_EQ(winRegQueryValueEx(key, L"Missing", &type, nullptr, &size), Win::eFileNotFound);
  // A buffer without a size has no known capacity, so it is refused. With neither buffer nor size,
  // as in the next call, only existence and type are asked for, and that is allowed.
  EXPECT_EQ(winRegQueryValueEx(key, L"Name", nullptr, large, nullptr), Win::eInvalidParameter);
  EXPECT_EQ(winRegQueryValueEx(key, L"Name", &type, nullptr, nullptr), Win::eSuccess);
  winRegCloseKey(key);
}

TEST_F(WinRegistryApi, TheEmptyNameIsTheDefaultValue) {
  const WinHKey key = create(L"Profiles");
  // A new key has no default value; asking for it fails like any other missing name until it is
  // set.
  EXPECT_EQ(winRegQueryValueEx(key, L"", nullptr, nullptr, nullptr), Win::eFileNotFound);
  ASSERT_EQ(winRegSetStringValue(key, L"", L"Current"), Win::eSuccess);
  std::wstring text;
  ASSERT_EQ(winRegQueryStringValue(key, L"", text), Win::eSuccess);
  EXPECT_EQ(text, L"Current");
  // Seen from the store, the default value is an ordinary entry whose name is empty, and it takes
  // an index like the others.
  EXPECT_EQ(store.openKey(WinReg::eCurrentUser, L"Profiles")->valueNameAt(0), L"");
  winRegCloseKey(key);
}

TEST_F(WinRegistryApi, ReadMaskRefusesEveryWrite) {
  // Creating the subkey also creates App on the way, which is why the next line can open it.
  winRegCloseKey(create(L"App\\Existing"));
  const WinHKey setup = open(L"App", WinReg::kKeyAllAccess);
  ASSERT_EQ(winRegSetDwordValue(setup, L"Kept", 5), Win::eSuccess);
  winRegCloseKey(setup);

  const WinHKey key = open(L"App", WinReg::kKeyRead);
  std::uint32_t value = 0;
  EXPECT_EQ(winRegQueryDwordValue(key, L"Kept", value), Win::eSuccess);
  EXPECT_EQ(subkeyNames(key), std::vector<std::wstring>{L"Existing"});

  const std::uint32_t six = 6;
  EXPECT_EQ(winRegSetValueEx(key, L"Kept", WinReg::eDword, &six, 4), Win::eAccessDenied);
  EXPECT_EQ(winRegSetStringValue(key, L"New", L"x"), Win::eAccessDenied);
  EXPECT_EQ(winRegDeleteValue(key, L"Kept"), Win::eAccessDenied);
  EXPECT_EQ(winRegDeleteKey(key, L"Existing"), Win::eAccessDenied);
  // The empty path means the contents of the key itself, so this checks the mask of the handle
  // without any subkey lookup.
  EXPECT_EQ(winRegDeleteTree(key, L""), Win::eAccessDenied);
  WinHKey sub = kWinHKeyNull;
  EXPECT_EQ(winRegCreateKeyEx(key, L"New", WinReg::kKeyAllAccess, &sub), Win::eAccessDenied);
  // A refused create must not leave something in the output that looks like a usable handle.
  EXPECT_EQ(sub, kWinHKeyNull);
  // Opening what exists needs no create right.
  EXPECT_EQ(winRegCreateKeyEx(key, L"existing", WinReg::kKeyRead, &sub), Win::eSuccess);
  winRegCloseKey(sub);

  // The statuses alone wouldn't show a write that was refused but done anyway, so the value is
  // read again and the keys are looked up directly in the store.
  EXPECT_EQ(winRegQueryDwordValue(key, L"Kept", value), Win::eSuccess);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(store.openKey(WinReg::eCurrentUser, L"App\\New"), nullptr);
  EXPECT_TRUE(store.openKey(WinReg::eCurrentUser, L"App\\Existing"));
  winRegCloseKey(key);

  // A write-only mask cannot read.
  const WinHKey writer = open(L"App", WinReg::kKeyWrite);
  // The write takes effect while reads through the same handle are refused: neither mask includes
  // the other.
  EXPECT_EQ(winRegSetDwordValue(writer, L"Kept", 7), Win::eSuccess);
  EXPECT_EQ(winRegQueryDwordValue(writer, L"Kept", value), Win::eAccessDenied);
  std::wstring name;
  EXPECT_EQ(winRegEnumKey(writer, 0, name), Win::eAccessDenied);
  winRegCloseKey(writer);
}

TEST_F(WinRegistryApi, StringsAreStoredExactlyAsGivenAndReadUpToTheirLength) {
  const WinHKey key = create(L"K");
  const std::wstring text = L"abc";
  // The raw setter gets a byte count, not a character count, and none for a terminator: three
  // characters, so 12 bytes with a four-byte wchar_t.
  ASSERT_EQ(winRegSetValueEx(key, L"Bare", WinReg::eString, text.data(),
                             static_cast<std::uint32_t>(text.size() * sizeof(wchar_t))),
            Win::eSuccess);
  ASSERT_EQ(winRegSetUnterminatedStringValue(key, L"Bare2", L"de", WinReg::eExpandString), Win::eSuccess);
  ASSERT_EQ(winRegSetDwordValue(key, L"Number", 0x41), Win::eSuccess);

  // Sizes of exactly three and two characters prove that neither setter added a terminator. The
  // readers below must therefore stop at the stored length instead of searching for a null.
  std::uint32_t size = 0;
  ASSERT_EQ(winRegQueryValueEx(key, L"Bare", nullptr, nullptr, &size), Win::eSuccess);
  EXPECT_EQ(size, 3 * sizeof(wchar_t));
  ASSERT_EQ(winRegQueryValueEx(key, L"Bare2", nullptr, nullptr, &size), Win::eSuccess);
  EXPECT_EQ(size, 2 * sizeof(wchar_t));

  std::wstring read;
  ASSERT_EQ(winRegQueryStringValue(key, L"Bare", read), Win::eSuccess);
  EXPECT_EQ(read, L"abc");
  ASSERT_EQ(winRegQueryStringValue(key, L"Bare2", read), Win::eSuccess);
  EXPECT_EQ(read, L"de");
  // The string reader doesn't check the stored type. With a four-byte wchar_t, the number 0x41 is
  // exactly one character, the letter A.
  ASSERT_EQ(winRegQueryStringValue(key, L"Number", read), Win::eSuccess);
  EXPECT_EQ(read, L"A");

  // A zero-length value and null data are allowed; null data with a size is not.
  EXPECT_EQ(winRegSetValueEx(key, L"Nothing", WinReg::eBinary, nullptr, 0), Win::eSuccess);
  EXPECT_EQ(winRegSetValueEx(key, L"Broken", WinReg::eBinary, nullptr, 4), Win::eInvalidParameter);
  winRegCloseKey(key);
}

TEST_F(WinRegistryApi, CreateMakesIntermediateKeysAndReportsTheDisposition) {
  WinHKey key = kWinHKeyNull;
  WinReg::Disposition disposition{};
  ASSERT_EQ(winRegCreateKeyEx(root, L"A\\B\\C", WinReg::kKeyAllAccess, &key, &disposition), Win::eSuccess);
  EXPECT_EQ(disposition, WinReg::eCreatedNewKey);
  winRegCloseKey(key);
  // The same path in lower case finds the existing keys, so the disposition changes and no second
  // branch appears.
  ASSERT_EQ(winRegCreateKeyEx(root, L"a\\b\\c", WinReg::kKeyAllAccess, &key, &disposition), Win::eSuccess);
  EXPECT_EQ(disposition, WinReg::eOpenedExistingKey);
  winRegCloseKey(key);

  // At this point key still holds the handle closed above. Finding null afterwards shows that a
  // failed open clears the output.
  EXPECT_EQ(winRegOpenKeyEx(root, L"A\\Missing", WinReg::kKeyRead, &key), Win::eFileNotFound);
  EXPECT_EQ(key, kWinHKeyNull);
  // Leading, doubled and trailing separators are skipped, and case is ignored, so this path means
  // A\B. Its subkey is listed with the spelling it was created with.
  ASSERT_EQ(winRegOpenKeyEx(root, L"\\a\\\\B\\", WinReg::kKeyRead, &key), Win::eSuccess);
  EXPECT_EQ(subkeyNames(key), std::vector<std::wstring>{L"C"});
  winRegCloseKey(key);

  std::wstring tooDeep;
  // The loop includes its upper bound, so the path has one component more than kMaxKeyDepth. The
  // depth must be checked before the first key is made, or x would be left behind.
  for (int i = 0; i <= WinReg::kMaxKeyDepth; ++i) tooDeep += L"x\\";
  EXPECT_EQ(winRegCreateKeyEx(root, tooDeep, WinReg::kKeyAllAccess, &key), Win::eInvalidParameter);
  EXPECT_EQ(store.openKey(WinReg::eCurrentUser, L"x"), nullptr) << "a refused path creates nothing";
  // Without a place for the handle the call is refused, even though A exists.
  EXPECT_EQ(winRegCreateKeyEx(root, L"A", WinReg::kKeyAllAccess, nullptr), Win::eInvalidParameter);
}

TEST_F(WinRegistryApi, DeleteKeyRefusesSubkeysWhileDeleteTreeRemovesThem) {
  winRegCloseKey(create(L"P\\C\\G"));
  // This handle stays open while its key is deleted further down, to test what becomes of it.
  const WinHKey child = open(L"P\\C", WinReg::kKeyRead);
  // P still contains C, so the refusal comes from the subkey and not from the mask; root handles
  // delete the leaf on the next line.
  EXPECT_EQ(winRegDeleteKey(root, L"P"), Win::eAccessDenied);
  EXPECT_EQ(winRegDeleteKey(root, L"P\\C\\G"), Win::eSuccess);
  EXPECT_EQ(winRegDeleteKey(root, L"P\\C\\G"), Win::eFileNotFound);
  // An empty path can't name the key itself here, whereas winRegDeleteTree accepts it and empties
  // the key.
  EXPECT_EQ(winRegDeleteKey(root, L""), Win::eInvalidParameter);

  // The new leaf gives the tree call two levels to remove below P.
  winRegCloseKey(create(L"P\\C\\G2"));
  EXPECT_EQ(winRegDeleteTree(root, L"p"), Win::eSuccess);
  EXPECT_EQ(store.openKey(WinReg::eCurrentUser, L"P"), nullptr);
  // The handle outlives its key: it says so, and closing it still works.
  std::wstring name;
  // Three states are kept apart: an open handle whose key is gone gives eKeyDeleted, while a
  // closed handle and the null handle give eInvalidHandle.
  EXPECT_EQ(winRegEnumKey(child, 0, name), Win::eKeyDeleted);
  EXPECT_EQ(winRegSetStringValue(child, L"v", L"x"), Win::eKeyDeleted);
  EXPECT_EQ(winRegCloseKey(child), Win::eSuccess);
  EXPECT_EQ(winRegCloseKey(child), Win::eInvalidHandle);
  EXPECT_EQ(winRegEnumKey(child, 0, name), Win::eInvalidHandle);
  EXPECT_EQ(winRegEnumKey(kWinHKeyNull, 0, name), Win::eInvalidHandle);
}

TEST_F(WinRegistryApi, DeleteTreeWithoutPathEmptiesTheKeyButKeepsIt) {
  const WinHKey key = create(L"Box");
  winRegCloseKey(create(L"Box\\one"));
  winRegCloseKey(create(L"Box\\two\\deeper"));
  ASSERT_EQ(winRegSetDwordValue(key, L"v", 1), Win::eSuccess);
  ASSERT_EQ(winRegDeleteTree(key, L""), Win::eSuccess);
  // Starting at 9 makes sure the zeros below were written by the call. Its success through the old
  // handle also shows that Box itself survived.
  std::uint32_t subkeys = 9, values = 9;
  ASSERT_EQ(winRegQueryInfoKey(key, &subkeys, &values), Win::eSuccess);
  EXPECT_EQ(subkeys, 0u);
  EXPECT_EQ(values, 0u);
  winRegCloseKey(key);
}

TEST_F(WinRegistryApi, EnumeratesSubkeysByNameAndValuesInSetOrder) {
  const WinHKey key = create(L"E");
  // Made in the order b, C, a and listed as a, b, C: this is neither creation order nor plain
  // character order, which would put the capital C first.
  for (const wchar_t* name : {L"b", L"C", L"a"}) winRegCloseKey(create(std::wstring(L"E\\") + name));
  EXPECT_EQ(subkeyNames(key), (std::vector<std::wstring>{L"a", L"b", L"C"}));
  std::wstring name;
  EXPECT_EQ(winRegEnumKey(key, 3, name), Win::eNoMoreItems);

  // "second" is set before "first", so sorting by name would swap the two indexes checked below.
  ASSERT_EQ(winRegSetDwordValue(key, L"second", 2), Win::eSuccess);
  ASSERT_EQ(winRegSetMultiStringValue(key, L"first", {L"x", L"yy"}), Win::eSuccess);
  std::uint32_t type = 0, size = 0;
  ASSERT_EQ(winRegEnumValue(key, 0, name, &type, nullptr, &size), Win::eSuccess);
  EXPECT_EQ(name, L"second");
  EXPECT_EQ(type, WinReg::eDword);
  EXPECT_EQ(size, 4u);
  // The list is stored as x, null, yy, null, null: six characters. A buffer of two is too short,
  // yet the name and the needed size still come back, and the resize turns those bytes into six
  // elements.
  std::vector<wchar_t> buffer(2);
  size = static_cast<std::uint32_t>(buffer.size() * sizeof(wchar_t));
  EXPECT_EQ(winRegEnumValue(key, 1, name, &type, buffer.data(), &size), Win::eMoreData);
  EXPECT_EQ(name, L"first");
  buffer.resize(size / sizeof(wchar_t));
  ASSERT_EQ(winRegEnumValue(key, 1, name, &type, buffer.data(), &size), Win::eSuccess);
  EXPECT_EQ(std::wstring(buffer.begin(), buffer.end()), std::wstring(L"x\0yy\0\0", 6));
  EXPECT_EQ(winRegEnumValue(key, 2, name, &type, nullptr, &size), Win::eNoMoreItems);

  std::vector<std::wstring> items;
  ASSERT_EQ(winRegQueryMultiStringValue(key, L"FIRST", items), Win::eSuccess);
  EXPECT_EQ(items, (std::vector<std::wstring>{L"x", L"yy"}));
  winRegCloseKey(key);
}

TEST_F(WinRegistryApi, HandlesOfADestroyedStoreAreInvalid) {
  WinHKey orphan = kWinHKeyNull;
  {
    // The inner scope destroys this store while orphan is still open.
    WinRegistryStore other;
    WinHKey otherRoot = kWinHKeyNull;
    ASSERT_EQ(winRegOpenRoot(other, WinReg::eLocalMachine, &otherRoot), Win::eSuccess);
    ASSERT_EQ(winRegCreateKeyEx(otherRoot, L"K", WinReg::kKeyAllAccess, &orphan), Win::eSuccess);
    winRegCloseKey(otherRoot);
  }
  // With the store gone the handle is invalid, not merely its key deleted. It still has to be
  // closed, and that succeeds once.
  EXPECT_EQ(winRegSetDwordValue(orphan, L"v", 1), Win::eInvalidHandle);
  EXPECT_EQ(winRegCloseKey(orphan), Win::eSuccess);
}

TEST_F(WinRegistryApi, ClosingAHandleSavesChangesToTheStoreFile) {
  ScratchFolder folder;
  // The file doesn't exist yet; attaching to a missing file succeeds and creates nothing.
  ASSERT_EQ(store.attachFile(folder.wide("registry.txt")), Win::eSuccess);
  const WinHKey key = create(L"Software\\Saved");
  ASSERT_EQ(winRegSetStringValue(key, L"Value", L"kept"), Win::eSuccess);
  EXPECT_FALSE(std::filesystem::exists(folder.native("registry.txt"))) << "nothing written before the close";
  ASSERT_EQ(winRegCloseKey(key), Win::eSuccess);

  // A second store has no memory of the first, so whatever it finds must have come from the file.
  WinRegistryStore reloaded;
  ASSERT_EQ(reloaded.attachFile(folder.wide("registry.txt")), Win::eSuccess);
  auto saved = reloaded.openKey(WinReg::eCurrentUser, L"Software\\Saved");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->findValue(L"Value")->asString(), L"kept");
}

TEST(WinRegistryProcessStore, PredefinedRootsActOnTheProcessStore) {
  // The process store is shared by the whole test program, so it is emptied first to keep keys
  // from other tests out.
  WinRegistryStore::resetProcess();
  WinHKey key = kWinHKeyNull;
  ASSERT_EQ(winRegCreateKeyEx(kWinHKeyLocalMachine, L"SOFTWARE\\Maker", WinReg::kKeyAllAccess, &key), Win::eSuccess);
  ASSERT_EQ(winRegSetStringValue(key, L"PnContent_Dir", L"/content"), Win::eSuccess);
  winRegCloseKey(key);
  EXPECT_TRUE(WinRegistryStore::process().openKey(WinReg::eLocalMachine, L"software\\maker"));
  // The two predefined roots are separate trees: the key made under the local machine is not found
  // under the current user.
  EXPECT_EQ(winRegOpenKeyEx(kWinHKeyCurrentUser, L"SOFTWARE\\Maker", WinReg::kKeyRead, &key), Win::eFileNotFound);

  ASSERT_EQ(winRegOpenKeyEx(kWinHKeyLocalMachine, L"SOFTWARE\\Maker", WinReg::kKeyRead, &key), Win::eSuccess);
  WinRegistryStore::resetProcess();
  std::wstring text;
  // Resetting the process store deletes its keys but leaves open handles known, hence eKeyDeleted
  // here and not the eInvalidHandle of a destroyed store.
  EXPECT_EQ(winRegQueryStringValue(key, L"PnContent_Dir", text), Win::eKeyDeleted);
  winRegCloseKey(key);
  EXPECT_EQ(winRegOpenKeyEx(kWinHKeyLocalMachine, L"SOFTWARE\\Maker", WinReg::kKeyRead, &key), Win::eFileNotFound);
  // Predefined roots are never opened by the caller, but closing one is accepted.
  EXPECT_EQ(winRegCloseKey(kWinHKeyLocalMachine), Win::eSuccess);
}
