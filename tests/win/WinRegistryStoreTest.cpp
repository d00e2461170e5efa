// The registry tree: names without case, value encodings, order, and the store file.
#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "win/WinFile.h"
#include "win/WinRegistryStore.h"

namespace {

using WinReg::eCurrentUser;
using WinReg::eLocalMachine;

// Two trees are equal when names (spelling included), values (type and bytes) and the
// order of both agree.
void expectSameTree(const WinRegistryKey& a, const WinRegistryKey& b, const std::wstring& where) {
  EXPECT_EQ(a.name(), b.name()) << where.c_str();
  // The counts must agree before the loops use one index for both trees. A failed ASSERT leaves
  // only this call, so the caller goes on with the next key.
  ASSERT_EQ(a.valueCount(), b.valueCount()) << where.c_str();
  for (std::size_t i = 0; i < a.valueCount(); ++i) {
    EXPECT_EQ(a.valueNameAt(i), b.valueNameAt(i)) << where.c_str();
    EXPECT_EQ(a.valueAt(i), b.valueAt(i)) << where.c_str() << " value " << i;
  }
  ASSERT_EQ(a.subkeyCount(), b.subkeyCount()) << where.c_str();
  for (std::size_t i = 0; i < a.subkeyCount(); ++i) {
    // The path grows with each level so that a failure message names the key where the trees
    // differ.
    expectSameTree(*a.subkeyAt(i), *b.subkeyAt(i), where + L"\\" + a.subkeyAt(i)->name());
  }
}

void expectEmpty(const WinRegistryStore& store) {
  for (int hive = 0; hive < WinReg::kHiveCount; ++hive) {
    // Each hive has a root key even in an empty store, so it is used without a null check.
    const auto& root = store.root(static_cast<WinReg::Hive>(hive));
    EXPECT_EQ(root->subkeyCount(), 0u);
    EXPECT_EQ(root->valueCount(), 0u);
  }
}

// A tree with every kind of value and the awkward texts the file must carry.
void fillSample(WinRegistryStore& store) {
  // One call creates each missing key along the path.
  auto key = store.createKey(eCurrentUser, L"Software\\Maker\\Product");
  ASSERT_TRUE(key);
  // The empty name is the key's default value.
  key->setValue(L"", WinRegistryValue::string(L"default text"));
  key->setValue(L"Count", WinRegistryValue::dword(42));
  // The last item holds a character above U+FFFF, which the file must bring back as the same
  // units.
  key->setValue(L"Paths", WinRegistryValue::multiString({L"C:\\one", L"two words", L"\u00fcber \U0001F600"}));
  key->setValue(L"Home", WinRegistryValue::string(L"%HOME%\\x", WinReg::eExpandString));
  key->setValue(L"Blob", WinRegistryValue::binary({0x00, 0xFF, 0x10}));
  key->setValue(L"Empty blob", WinRegistryValue::binary({}));
  // Quotes, backslashes and control characters in both the name and the text must be escaped, or
  // they would end a quoted string or a line early.
  key->setValue(L"Quote \"and\" \\slash", WinRegistryValue::string(L"line\nbreak\ttab\r\x01\x7f"));
  // Stored without a closing zero, so it is one unit shorter than string(L"abc"), and the file
  // must keep the two apart.
  key->setValue(L"Unterminated", WinRegistryValue::unterminatedString(L"abc"));
  // The explicit length keeps the zero and the b; a plain literal would end at the zero.
  key->setValue(L"Inner zero", WinRegistryValue::string(std::wstring_view(L"a\0b", 3)));
  // 0xDC85 is a lone surrogate, which valid UTF-8 cannot hold, so the file needs another way to
  // carry it.
  key->setValue(L"Wide", WinRegistryValue::string(std::wstring(1, static_cast<wchar_t>(0xDC85)) + L"\u20ac"));
  key->setValue(L"Qword", WinRegistryValue(WinReg::eQword, {1, 2, 3, 4, 5, 6, 7, 8}));
  // Two bytes under a type that normally has four: type and bytes must come back as they are, not
  // be padded or refused.
  key->setValue(L"Short dword", WinRegistryValue(WinReg::eDword, {1, 2}));
  key->setValue(L"No items", WinRegistryValue::multiString({}));
  ASSERT_TRUE(store.createKey(eCurrentUser, L"Software\\Empty key"));
  ASSERT_TRUE(store.createKey(eLocalMachine, L"SOFTWARE\\Content"));
  store.openKey(eLocalMachine, L"SOFTWARE\\Content")->setValue(L"PnContent_Dir", WinRegistryValue::string(L"/srv/content"));
  // A value on the root itself checks that the file can name a hive without any key path.
  store.root(eLocalMachine)->setValue(L"at root", WinRegistryValue::dword(7));
}

}  // namespace

TEST(WinRegistryStore, KeysAndValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  WinRegistryStore store;
  auto key = store.createKey(eCurrentUser, L"Software\\Maker");
  ASSERT_TRUE(key);
  // Equal handles mean the same key object, not merely one with equal content.
  EXPECT_EQ(store.openKey(eCurrentUser, L"SOFTWARE\\maker"), key);
  // Creating a key that exists returns it and leaves its spelling alone.
  EXPECT_EQ(store.createKey(eCurrentUser, L"software\\MAKER"), key);
  EXPECT_EQ(store.root(eCurrentUser)->subkeyAt(0)->name(), L"Software");
  EXPECT_EQ(key->name(), L"Maker");

  key->setValue(L"Count", WinRegistryValue::dword(1));
  // The second set finds the first entry whatever the case, replacing its data but not its name.
  key->setValue(L"COUNT", WinRegistryValue::dword(2));
  ASSERT_EQ(key->valueCount(), 1u);
  EXPECT_EQ(key->valueNameAt(0), L"Count");
  std::uint32_t n = 0;
  ASSERT_TRUE(key->findValue(L"count")->asDword(n));
  EXPECT_EQ(n, 2u);
  EXPECT_TRUE(key->removeValue(L"cOuNt"));
  EXPECT_EQ(key->findValue(L"Count"), nullptr);
}

TEST(WinRegistryStore, SubkeysEnumerateInNameOrderAndValuesInFirstSetOrder) {
  WinRegistryStore store;
  auto key = store.createKey(eCurrentUser, L"K");
  // Created out of order, so the sorted list below cannot come from the order of creation.
  for (const wchar_t* name : {L"beta", L"Alpha", L"gamma", L"ALPHA2", L"_x"}) ASSERT_TRUE(key->createSubkey(name));
  std::vector<std::wstring> keys;
  for (std::size_t i = 0; i < key->subkeyCount(); ++i) keys.push_back(key->subkeyAt(i)->name());
  // Folded to upper case, "_" (0x5F) sorts after the letters.
  EXPECT_EQ(keys, (std::vector<std::wstring>{L"Alpha", L"ALPHA2", L"beta", L"gamma", L"_x"}));

  key->setValue(L"z", WinRegistryValue::dword(1));
  key->setValue(L"a", WinRegistryValue::dword(2));
  key->setValue(L"Z", WinRegistryValue::dword(3));  // replaces in place
  key->setValue(L"m", WinRegistryValue::dword(4));
  std::vector<std::wstring> values;
  for (std::size_t i = 0; i < key->valueCount(); ++i) values.push_back(key->valueNameAt(i));
  // Setting "Z" changed the data of "z" and kept its place, so there are three values and "z" is
  // still first.
  EXPECT_EQ(values, (std::vector<std::wstring>{L"z", L"a", L"m"}));
}

TEST(WinRegistryStore, MultiStringRoundTripsAndDropsEmptyItems) {
  // An empty item would read as the zero that ends the list, so it is dropped when the value is
  // built.
  const std::vector<std::wstring> items = {L"a", L"", L"ccc", L"\u00fc\u20ac"};
  const WinRegistryValue value = WinRegistryValue::multiString(items);
  EXPECT_EQ(value.type(), WinReg::eMultiString);
  // "a\0ccc\0\u00fc\u20ac\0\0" in wchar_t units.
  EXPECT_EQ(value.size(), (2 + 4 + 3 + 1) * sizeof(wchar_t));
  EXPECT_EQ(value.asMultiString(), (std::vector<std::wstring>{L"a", L"ccc", L"\u00fc\u20ac"}));

  const WinRegistryValue none = WinRegistryValue::multiString({});
  // A list without items is still stored as its closing zero, not as zero bytes.
  EXPECT_EQ(none.size(), sizeof(wchar_t));
  EXPECT_TRUE(none.asMultiString().empty());

  // A list without its final zeros still gives its items, never reading past the bytes.
  const WinRegistryValue cut = WinRegistryValue::unterminatedString(std::wstring(L"x\0yz", 4), WinReg::eMultiString);
  EXPECT_EQ(cut.asMultiString(), (std::vector<std::wstring>{L"x", L"yz"}));
}

TEST(WinRegistryStore, StringsReadUpToTheFirstZeroOrTheStoredLength) {
  // Three letters and the closing zero are stored, though asString gives back only the letters.
  EXPECT_EQ(WinRegistryValue::string(L"abc").size(), 4 * sizeof(wchar_t));
  EXPECT_EQ(WinRegistryValue::string(L"abc").asString(), L"abc");
  EXPECT_EQ(WinRegistryValue::unterminatedString(L"abc").size(), 3 * sizeof(wchar_t));
  EXPECT_EQ(WinRegistryValue::unterminatedString(L"abc").asString(), L"abc");
  // asString reads the bytes whatever the type: 0x41 is stored as 41 00 00 00, which is one
  // four-byte unit, "A".
  EXPECT_EQ(WinRegistryValue::dword(0x41).asString(), L"A");
  // Six bytes: one whole unit; the two left over are not read.
  EXPECT_EQ(WinRegistryValue::binary({0x42, 0, 0, 0, 0x43, 0}).asString(), L"B");
  EXPECT_EQ(WinRegistryValue::binary({}).asString(), L"");
}

TEST(WinRegistryStore, PathsSkipEmptyPartsAndRefuseBadNamesWithoutCreatingAnything) {
  WinRegistryStore store;
  // The leading, doubled and trailing backslashes give empty parts, which are skipped, leaving A
  // and B.
  auto key = store.createKey(eCurrentUser, L"\\A\\\\B\\");
  ASSERT_TRUE(key);
  EXPECT_EQ(store.openKey(eCurrentUser, L"a\\b"), key);
  // A path without parts names the hive's root itself.
  EXPECT_EQ(store.openKey(eCurrentUser, L""), store.root(eCurrentUser));
  // "/" is an ordinary character of a key name.
  ASSERT_TRUE(store.createKey(eCurrentUser, L"x/y"));
  EXPECT_EQ(store.openKey(eCurrentUser, L"x"), nullptr);

  std::wstring deep;
  // Makes exactly kMaxKeyDepth parts; the trailing backslash adds none.
  for (int i = 0; i < WinReg::kMaxKeyDepth; ++i) deep += L"d\\";
  EXPECT_EQ(store.createKey(eLocalMachine, deep + L"one too many"), nullptr);
  // The depth is checked before the first key is made; otherwise a refused path would leave a "d"
  // behind.
  EXPECT_EQ(store.root(eLocalMachine)->subkeyCount(), 0u);
  // The limit itself is allowed: the same path without the extra part succeeds.
  EXPECT_TRUE(store.createKey(eLocalMachine, deep));
  // A name one character above the limit is refused as well.
  EXPECT_EQ(store.createKey(WinReg::eUsers, std::wstring(WinReg::kMaxKeyNameLength + 1, L'n')), nullptr);
}

TEST(WinRegistryStore, DeletingAKeyRemovesItsSubtreeAndMarksItDeleted) {
  WinRegistryStore store;
  auto parent = store.createKey(eCurrentUser, L"P");
  // P exists already, so this adds C and G below it and returns G, two levels under the key to be
  // deleted.
  auto child = store.createKey(eCurrentUser, L"P\\C\\G");
  ASSERT_TRUE(child);
  EXPECT_EQ(store.deleteKey(eCurrentUser, L"p"), Win::eSuccess);
  // Handles taken before the delete can still be used and now report the key as deleted, for the
  // key itself and for those below it.
  EXPECT_TRUE(parent->isDeleted());
  EXPECT_TRUE(child->isDeleted());
  EXPECT_EQ(store.openKey(eCurrentUser, L"P"), nullptr);
  EXPECT_EQ(store.deleteKey(eCurrentUser, L"P"), Win::eFileNotFound);
  // An empty path names the hive's root, which cannot be deleted; the error differs from that of a
  // missing key.
  EXPECT_EQ(store.deleteKey(eCurrentUser, L""), Win::eInvalidParameter);
}

TEST(WinRegistryStore, SavedStoreReloadsEqual) {
  ScratchFolder folder;
  WinRegistryStore store;
  // A missing file is the normal first start: the path is kept for saving and the call succeeds.
  ASSERT_EQ(store.attachFile(folder.wide("registry.txt")), Win::eSuccess);  // no file yet
  fillSample(store);
  ASSERT_EQ(store.save(), Win::eSuccess);

  WinRegistryStore reloaded;
  ASSERT_EQ(reloaded.attachFile(folder.wide("registry.txt")), Win::eSuccess) << reloaded.lastError().c_str();
  // All hives are compared, also the ones left empty, so a key that landed in the wrong hive would
  // show.
  for (int hive = 0; hive < WinReg::kHiveCount; ++hive) {
    const auto h = static_cast<WinReg::Hive>(hive);
    expectSameTree(*store.root(h), *reloaded.root(h), reloaded.root(h)->name());
  }
  // Saving the reloaded tree writes the same text again.
  ASSERT_EQ(reloaded.save(), Win::eSuccess);
  // The file now holds what the reloaded store wrote, while the left side comes from the first
  // store. Equal texts show that nothing changed on the way and that the same tree gives the same
  // text.
  EXPECT_EQ(WinRegistryFile::format({store.root(WinReg::eClassesRoot), store.root(eCurrentUser),
                                     store.root(eLocalMachine), store.root(WinReg::eUsers)}),
            folder.readText("registry.txt"));
}

TEST(WinRegistryStore, DamagedFileGivesFailureAndAnEmptyStore) {
  ScratchFolder folder;
  const std::string header = "pnregistry 1\n";
  // From the third text on each starts with a valid header, so the refusal comes from what follows
  // it. Some limits are met by one step: 0x100000000 is one more than 32 bits hold, and binary 012
  // has three digits where each byte takes two.
  const std::string bad[] = {
      "",
      "garbage\n",
      header,                                                        // no end line
      header + "key HKEY_CURRENT_USER \"A\"\n",                       // truncated
      header + "key HKEY_NOWHERE \"A\"\nend\n",
      header + "value \"v\" dword 0x1\nend\n",                        // value before any key
      header + "key HKEY_CURRENT_USER \"A\nend\n",                    // open quote
      header + "key HKEY_CURRENT_USER A\nend\n",                      // unquoted name
      header + "key HKEY_CURRENT_USER \"a\\b\"\nend\n",              // bad escape
      header + "key HKEY_CURRENT_USER \"\\u{110000000}\"\nend\n",    // escape too long
      header + "key HKEY_CURRENT_USER \"\"\nend\n",                   // empty key name
      header + "key HKEY_CURRENT_USER\nvalue \"v\" dword 42\nend\n",  // no 0x
      header + "key HKEY_CURRENT_USER\nvalue \"v\" dword 0x100000000\nend\n",
      header + "key HKEY_CURRENT_USER\nvalue \"v\" binary 0g\nend\n",
      header + "key HKEY_CURRENT_USER\nvalue \"v\" binary 012\nend\n",
      header + "key HKEY_CURRENT_USER\nvalue \"v\" sz \"a\" \"b\"\nend\n",
      header + "key HKEY_CURRENT_USER\nvalue \"v\" multi-sz \"a\" \"\"\nend\n",
      header + "key HKEY_CURRENT_USER\nvalue \"v\" raw 99999999999 00\nend\n",
      header + "key HKEY_CURRENT_USER\nvalue \"v\" kind 00\nend\n",
      header + "key HKEY_CURRENT_USER\nend\nkey HKEY_USERS\n",       // text after the end
      header + "key HKEY_CURRENT_USER \"\xC3\x28\"\nend\n",           // invalid UTF-8
  };
  for (const std::string& text : bad) {
    folder.writeText("registry.txt", text);
    WinRegistryStore store;
    // The key is there before the attach, so an empty store afterwards shows that a failed load
    // also drops what was in memory.
    store.createKey(eCurrentUser, L"left over");
    EXPECT_EQ(store.attachFile(folder.wide("registry.txt")), Win::eBadFile) << text;
    // The failure leaves a text for the user of the store as well as the error code.
    EXPECT_FALSE(store.lastError().empty()) << text;
    expectEmpty(store);
  }
}

TEST(WinRegistryStore, EveryTruncationOrByteFlipOfASavedFileFailsCleanly) {
  ScratchFolder folder;
  WinRegistryStore source;
  fillSample(source);
  const std::string full = WinRegistryFile::format({source.root(WinReg::eClassesRoot), source.root(eCurrentUser),
                                                    source.root(eLocalMachine), source.root(WinReg::eUsers)});
  WinRegistryFile::Roots roots;
  std::wstring error;
  // Cutting anywhere before the end line's newline loses the end line.
  for (std::size_t cut = 0; cut + 1 < full.size(); ++cut) {
    // The longest prefix tried lacks the last two characters, so "end" is cut to "en". Text that
    // lacks only the final newline is not tried.
    EXPECT_FALSE(WinRegistryFile::parse(std::string_view(full).substr(0, cut), roots, error)) << cut;
    EXPECT_FALSE(roots[0]);
  }
  // A flipped byte may still parse (inside a string) but must never crash or half-load.
  for (std::size_t at = 0; at < full.size(); ++at) {
    std::string damaged = full;
    // The XOR changes four bits, so the byte always differs: "e" (0x65) becomes "?" (0x3F).
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    if (!WinRegistryFile::parse(damaged, roots, error)) {
      // The roots may still hold a tree from an earlier flip that parsed, so a failed parse must
      // empty them.
      EXPECT_FALSE(roots[0]);
    }
  }
}

TEST(WinRegistryStore, DamagedFileIsKeptAsideWhenTheStoreIsFirstSaved) {
  ScratchFolder folder;
  // The text stops inside a quoted name and has no end line, as a write cut short would leave it.
  const std::string damaged = "pnregistry 1\nkey HKEY_CURRENT_USER \"half";
  folder.writeText("registry.txt", damaged);
  WinRegistryStore store;
  ASSERT_EQ(store.attachFile(folder.wide("registry.txt")), Win::eBadFile);
  // The store stays usable after the failed attach and keeps its path, so the save below goes to
  // the same file.
  store.createKey(eCurrentUser, L"Fresh");
  ASSERT_EQ(store.save(), Win::eSuccess);
  // The bytes are kept unchanged under a second name, so saving the new tree does not destroy what
  // might still be recovered.
  EXPECT_EQ(folder.readText("registry.txt.damaged"), damaged);

  WinRegistryStore reloaded;
  ASSERT_EQ(reloaded.attachFile(folder.wide("registry.txt")), Win::eSuccess);
  EXPECT_TRUE(reloaded.openKey(eCurrentUser, L"Fresh"));
}

TEST(WinRegistryStore, FailedSaveKeepsThePreviousFileAndTheStoreDirty) {
  ScratchFolder folder;
  WinRegistryStore store;
  ASSERT_EQ(store.attachFile(folder.wide("registry.txt")), Win::eSuccess);
  store.createKey(eCurrentUser, L"First");
  ASSERT_EQ(store.save(), Win::eSuccess);
  // The first save gives a good file whose text the failed save must leave untouched.
  const std::string before = folder.readText("registry.txt");

  store.createKey(eCurrentUser, L"Second");
  // The hook returns true for the stage that is to fail, here the sync, so the write breaks off
  // before the new text takes the file's place.
  winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return stage == WinWriteStage::eSync; });
  EXPECT_EQ(store.saveIfDirty(), Win::eWriteFault);
  // The hook stays set until it is replaced, so it is cleared before the retry below and before
  // other tests write files.
  winSetWriteFailureHook({});
  EXPECT_EQ(folder.readText("registry.txt"), before);
  // The store must stay dirty, or the next saveIfDirty would have nothing to do and the second key
  // would never reach the file.
  EXPECT_TRUE(store.isDirty());
  EXPECT_EQ(store.saveIfDirty(), Win::eSuccess);
  EXPECT_NE(folder.readText("registry.txt"), before);
}

TEST(WinRegistryStore, ResetEmptiesTheProcessStoreAndDetachesItsFile) {
  ScratchFolder folder;
  // One store serves the whole process, so the reset below also keeps this test's key and file
  // path from reaching later tests.
  WinRegistryStore& store = WinRegistryStore::process();
  ASSERT_EQ(store.attachFile(folder.wide("registry.txt")), Win::eSuccess);
  auto key = store.createKey(eCurrentUser, L"Kept");
  WinRegistryStore::resetProcess();
  // The reset marks old keys as deleted, so a handle held across it can tell that its key has left
  // the store.
  EXPECT_TRUE(key->isDeleted());
  EXPECT_TRUE(store.filePath().empty());
  expectEmpty(store);
  // The store is emptied in place and not replaced, so references taken before the reset remain
  // valid.
  EXPECT_EQ(&WinRegistryStore::process(), &store);
}
