// Files and folders: wildcard listing, read-only by mode bits, the safe writer, copies and moves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "WinFileTestSupport.h"
#include "win/WinFile.h"

namespace {

// Checks the Windows-style file functions on real files in a scratch folder that each test gets
// for itself. Tests prepare files with plain POSIX calls, run the function under test, then
// compare contents, mode bits and the folder's entries. Errors that are hard to provoke are
// injected through a hook called at each stage of a write. The same writer stages also show up in
// copying.
class WinFileTest : public ::testing::Test {
protected:
  std::vector<std::wstring> everything() const { return folderEntries(folder); }

  ScratchFolder folder;
};

}  // namespace

TEST(WinWildcard, MatchesLikeWindowsWithoutCase) {
  struct Case {
    const wchar_t* pattern;
    const wchar_t* name;
    bool matches;
  };
  // An empty pattern matches any name, and "*.*" also takes names without a dot, while "*.xml"
  // does need the dot. For "a*b*c" against "aXbYbZc" the stars have to stretch until the final c
  // ends the name. The last case folds letters beyond ASCII.
  const Case cases[] = {
      {L"*.xml", L"parts.xml", true},     {L"*.xml", L"PARTS.XML", true},  {L"*.xml", L"parts.xmlx", false},
      {L"*.xml", L"xml", false},          {L"*.xml", L".xml", true},       {L"?.xml", L"a.xml", true},
      {L"?.xml", L"ab.xml", false},       {L"a*b*c", L"aXbYbZc", true},    {L"a*b*c", L"aXbYbZ", false},
      {L"*", L"", true},                  {L"*.*", L"noextension", true},  {L"", L"anything", true},
      {L"pipe??.txt", L"pipe01.txt", true}, {L"pipe??.txt", L"pipe1.txt", false}, {L"**x", L"x", true},
      {L"\u00c4*", L"\u00e4rger", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(winMatchWildcard(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  }
}

TEST_F(WinFileTest, ListsMatchingNamesInNameOrderWithoutCase) {
  for (const char* name : {"b.XML", "a.xml", "C.xml", "ab.xml", "a.xmlx", "notes.txt", "noext"}) {
    folder.writeText(name, "x");
  }
  std::filesystem::create_directory(folder.path() / "dir.xml");
  std::filesystem::create_directory(folder.path() / "Sub");

  std::vector<std::wstring> names;
  ASSERT_TRUE(winListFolder(folder.wide(), L"*.xml", WinListKind::eFiles, names));
  // Order ignores case: plain byte order would put C.xml first. The folder dir.xml matches the
  // pattern but is left out because only files were asked for.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"ab.xml", L"b.XML", L"C.xml"}));
  // The vector is reused without clearing, so each call must replace the previous names.
  ASSERT_TRUE(winListFolder(folder.wide(), L"*.XML", WinListKind::eFilesAndFolders, names));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"ab.xml", L"b.XML", L"C.xml", L"dir.xml"}));
  ASSERT_TRUE(winListFolder(folder.wide(), L"*", WinListKind::eFolders, names));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"dir.xml", L"Sub"}));
  ASSERT_TRUE(winListFolder(folder.wide(), L"?.xml", WinListKind::eFiles, names));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.xml", L"b.XML", L"C.xml"}));
  ASSERT_TRUE(winListFolder(folder.wide(), L"*.*", WinListKind::eFiles, names));
  // All seven files, including noext, which has no dot; the two folders are not counted.
  EXPECT_EQ(names.size(), 7u);

  EXPECT_FALSE(winListFolder(folder.wide("missing"), L"*", WinListKind::eFiles, names));
  // A failed listing also empties the names left from the call before.
  EXPECT_TRUE(names.empty());
}

TEST_F(WinFileTest, ReadOnlyIsTheMissingOwnerWriteBit) {
  folder.writeText("f.txt", "x");
  const std::wstring file = folder.wide("f.txt");
  struct Case {
    mode_t mode;
    bool readOnly;
  };
  // Only the owner's bit counts; group and other bits do not.
  for (const Case c : {Case{0644, false}, Case{0444, true}, Case{0466, true}, Case{0200, false}, Case{0000, true}}) {
    // 0466 is the telling case: group and others may write but the owner may not, so the file
    // counts as read-only.
    ASSERT_EQ(::chmod(folder.native("f.txt").c_str(), c.mode), 0);
    EXPECT_EQ(winIsReadOnly(file), c.readOnly) << std::oct << c.mode;
    EXPECT_EQ(winGetFileAttributes(file), c.readOnly ? WinFileAttr::kReadOnly : WinFileAttr::kNormal);
  }

  ASSERT_EQ(::chmod(folder.native("f.txt").c_str(), 0664), 0);
  ASSERT_TRUE(winSetReadOnly(file));
  // 0664 loses 0222 and becomes 0444.
  EXPECT_EQ(folder.mode("f.txt"), 0444u) << "every write bit cleared";
  ASSERT_TRUE(winSetFileNormal(file));
  // Only 0200 is added, giving 0644; the group's write bit from 0664 does not return.
  EXPECT_EQ(folder.mode("f.txt"), 0644u) << "the owner's write bit back";
  ASSERT_TRUE(winSetFileAttributes(file, WinFileAttr::kReadOnly));
  EXPECT_TRUE(winIsReadOnly(file));
  ASSERT_TRUE(winSetFileAttributes(file, WinFileAttr::kNormal));
  EXPECT_FALSE(winIsReadOnly(file));

  EXPECT_EQ(winGetFileAttributes(folder.wide()), WinFileAttr::kDirectory);
  EXPECT_EQ(winGetFileAttributes(folder.wide("missing")), WinFileAttr::kInvalid);
  EXPECT_FALSE(winIsReadOnly(folder.wide("missing")));
  EXPECT_FALSE(winSetFileNormal(folder.wide("missing")));
}

TEST_F(WinFileTest, WriterReplacesTheFileAndKeepsItsMode) {
  folder.writeText("data.bin", "old");
  ASSERT_EQ(::chmod(folder.native("data.bin").c_str(), 0640), 0);
  // The explicit length of 9 keeps the embedded zero byte; without it the string would end after
  // "new".
  const std::string bytes("new\0bytes", 9);
  ASSERT_EQ(winWriteFile(folder.wide("data.bin"), bytes), Win::eSuccess);
  EXPECT_EQ(folder.readText("data.bin"), bytes);
  // The replacement must take over the old file's mode instead of getting the default for new
  // files.
  EXPECT_EQ(folder.mode("data.bin"), 0640u);
  // The target is the only entry, so no temporary file remains after a successful write either.
  EXPECT_EQ(everything(), std::vector<std::wstring>{L"data.bin"});

  std::string read;
  ASSERT_EQ(winReadFile(folder.wide("data.bin"), read), Win::eSuccess);
  EXPECT_EQ(read, bytes);
  EXPECT_EQ(winReadFile(folder.wide("missing"), read), Win::eFileNotFound);
  // A folder exists but cannot be read as a file, so the status differs from that of a missing
  // name.
  EXPECT_EQ(winReadFile(folder.wide(), read), Win::eAccessDenied);
}

TEST_F(WinFileTest, WriterLeavesTheOldFileOnAnInjectedError) {
  folder.writeText("data.txt", "old");
  for (WinWriteStage failing : {WinWriteStage::eCreateTemp, WinWriteStage::eWrite, WinWriteStage::eSync,
                                WinWriteStage::eRename}) {
    // The hook makes a stage fail by returning true. Each round fails a different stage, and the
    // old content must survive even when the final rename is the one that fails.
    HookScope scope([failing](WinWriteStage stage, std::wstring_view) { return stage == failing; });
    EXPECT_EQ(winWriteFile(folder.wide("data.txt"), "new"), Win::eWriteFault) << static_cast<int>(failing);
    EXPECT_EQ(folder.readText("data.txt"), "old");
    EXPECT_EQ(everything(), std::vector<std::wstring>{L"data.txt"}) << "no temporary file left";
  }
  // The hook is told which file is written.
  std::wstring seen;
  {
    HookScope scope([&seen](WinWriteStage, std::wstring_view path) {
      seen = path;
      return false;
    });
    ASSERT_EQ(winWriteFile(folder.wide("data.txt"), "new"), Win::eSuccess);
  }
  EXPECT_EQ(seen, folder.wide("data.txt"));
  EXPECT_EQ(folder.readText("data.txt"), "new");
}

TEST_F(WinFileTest, WriterRefusesAReadOnlyTargetByItsModeBits) {
  folder.writeText("locked.txt", "old");
  ASSERT_EQ(::chmod(folder.native("locked.txt").c_str(), 0444), 0);
  // Replacing a file by rename does not need write permission on the file itself, so the refusal
  // has to come from a check of its mode bits.
  EXPECT_EQ(winWriteFile(folder.wide("locked.txt"), "new"), Win::eAccessDenied);
  EXPECT_EQ(folder.readText("locked.txt"), "old");
  EXPECT_EQ(winWriteFile(folder.wide(), "new"), Win::eAccessDenied) << "a folder is not replaced";
  // A missing parent folder gives ePathNotFound, whereas a missing file in an existing folder
  // gives eFileNotFound.
  EXPECT_EQ(winWriteFile(folder.wide("no\\such\\folder.txt"), "x"), Win::ePathNotFound);
}

TEST_F(WinFileTest, CopyAndMoveRespectExistingAndReadOnlyTargets) {
  folder.writeText("src.txt", "source");
  ASSERT_EQ(::chmod(folder.native("src.txt").c_str(), 0600), 0);
  // The last argument has opposite meanings in the two calls: true makes winCopyFile fail on an
  // existing target, while true lets winMoveFile replace one.
  ASSERT_EQ(winCopyFile(folder.wide("src.txt"), folder.wide("copy.txt"), true), Win::eSuccess);
  EXPECT_EQ(folder.readText("copy.txt"), "source");
  EXPECT_EQ(folder.mode("copy.txt"), 0600u);
  EXPECT_EQ(winCopyFile(folder.wide("src.txt"), folder.wide("copy.txt"), true), Win::eAlreadyExists);
  EXPECT_EQ(winCopyFile(folder.wide("missing"), folder.wide("x.txt"), false), Win::eFileNotFound);

  folder.writeText("locked.txt", "locked");
  ASSERT_EQ(::chmod(folder.native("locked.txt").c_str(), 0444), 0);
  // Replacing is allowed here, so the refusal comes from the target's read-only mode and not from
  // its existence.
  EXPECT_EQ(winCopyFile(folder.wide("src.txt"), folder.wide("locked.txt"), false), Win::eAccessDenied);
  EXPECT_EQ(winMoveFile(folder.wide("src.txt"), folder.wide("locked.txt"), true), Win::eAccessDenied);
  EXPECT_EQ(folder.readText("locked.txt"), "locked");
  {
    // A copy goes through the rename stage too, so an error injected there surfaces as a write
    // fault.
    HookScope scope([](WinWriteStage stage, std::wstring_view) { return stage == WinWriteStage::eRename; });
    EXPECT_EQ(winCopyFile(folder.wide("src.txt"), folder.wide("copy.txt"), false), Win::eWriteFault);
  }

  EXPECT_EQ(winMoveFile(folder.wide("src.txt"), folder.wide("copy.txt"), false), Win::eAlreadyExists);
  ASSERT_EQ(winMoveFile(folder.wide("src.txt"), folder.wide("moved.txt"), false), Win::eSuccess);
  EXPECT_FALSE(winFileExists(folder.wide("src.txt")));
  EXPECT_EQ(folder.readText("moved.txt"), "source");
  // The earlier move took src.txt away, so there is no source left.
  EXPECT_EQ(winMoveFile(folder.wide("src.txt"), folder.wide("again.txt"), false), Win::eFileNotFound);
}

TEST_F(WinFileTest, DeleteRefusesFoldersAndReadOnlyFiles) {
  folder.writeText("a.txt", "x");
  ASSERT_EQ(::chmod(folder.native("a.txt").c_str(), 0444), 0);
  // POSIX decides deletion by the folder's permissions, not the file's mode, so the read-only
  // refusal must be made explicitly. Clearing the read-only state first lets the same call
  // succeed.
  EXPECT_FALSE(winDeleteFile(folder.wide("a.txt")));
  EXPECT_TRUE(winFileExists(folder.wide("a.txt")));
  ASSERT_TRUE(winSetFileNormal(folder.wide("a.txt")));
  EXPECT_TRUE(winDeleteFile(folder.wide("a.txt")));
  EXPECT_FALSE(winFileExists(folder.wide("a.txt")));
  EXPECT_FALSE(winDeleteFile(folder.wide()));
  EXPECT_FALSE(winDeleteFile(folder.wide("a.txt")));
}

TEST_F(WinFileTest, CreatesFoldersRecursivelyWithEitherSeparator) {
  // Mixes both separators, and neither "one" nor "two" exists yet, so the call has to create three
  // levels.
  const std::wstring nested = folder.wide() + L"\\one\\two/three";
  EXPECT_TRUE(winCreateFolder(nested));
  EXPECT_TRUE(winIsDirectory(nested));
  EXPECT_TRUE(winCreateFolder(nested)) << "an existing folder is fine";
  folder.writeText("file", "x");
  // A file already has this name: the call fails and the file stays as it was.
  EXPECT_FALSE(winCreateFolder(folder.wide("file")));
  EXPECT_FALSE(winIsDirectory(folder.wide("file")));
  EXPECT_TRUE(winFileExists(folder.wide("file")));
}

TEST_F(WinFileTest, SizeTimeAndTemporaryNames) {
  folder.writeText("f.txt", "12345");
  std::uint64_t size = 0;
  ASSERT_TRUE(winFileSize(folder.wide("f.txt"), size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(winFileSize(folder.wide("missing"), size));

  // 2001-09-09 01:46:40 UTC (Unix 1000000000) plus 0.5 s, in 100 ns units since 1601.
  const timespec times[2] = {{1000000000, 500000000}, {1000000000, 500000000}};
  // The second entry is the modification time, the one read back below.
  ASSERT_EQ(::utimensat(AT_FDCWD, folder.native("f.txt").c_str(), times, 0), 0);
  std::uint64_t fileTime = 0;
  ASSERT_TRUE(winLastWriteTime(folder.wide("f.txt"), fileTime));
  // The 11644473600 seconds from 1601 to 1970 are added, the sum is scaled to ten million units a
  // second, and the half second adds 5000000, giving 126444736005000000.
  EXPECT_EQ(fileTime, (1000000000ULL + 11644473600ULL) * 10000000ULL + 5000000ULL);

  const std::wstring first = winTempFileName(folder.wide(), L"pn");
  // The first call already created its file, so the same prefix must lead to another name.
  const std::wstring second = winTempFileName(folder.wide(), L"pn");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_TRUE(winFileExists(first));
  // Searching backwards from position 0 can only match at the start, so this tests the prefix.
  EXPECT_EQ(first.rfind(folder.wide() + L"/pn", 0), 0u);
  EXPECT_EQ(first.substr(first.size() - 4), L".tmp");
  EXPECT_TRUE(winTempFileName(folder.wide("missing"), L"pn").empty());

  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(winCurrentFolder(), std::wstring(cwd.begin(), cwd.end()));
}
