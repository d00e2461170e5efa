// Text files: created or emptied, overwritten in place, appended, read back as lines; UTF-8 both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "win/WinFile.h"
#include "win/WinText.h"
#include "win/WinTextFile.h"

TEST(WinTextFile, CreatesEmptiesAppendsAndReadsLinesInUtf8) {
  ScratchFolder folder;
  const std::wstring path = folder.wide("summary.txt");
  folder.writeText("summary.txt", "old content\n");
  {
    WinTextFile file;
    ASSERT_TRUE(file.open(path, WinTextFile::Mode::eCreate));
    EXPECT_TRUE(file.write(L"Béton Ø300\n"));
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(file.write(L"closed"));
  }
  EXPECT_EQ(folder.readText("summary.txt"), "B\xC3\xA9ton \xC3\x98" "300\n");
  {
    WinTextFile file;
    ASSERT_TRUE(file.open(path, WinTextFile::Mode::eAppend));
    EXPECT_TRUE(file.write(L"second\r\nthird"));
  }
  std::vector<std::wstring> lines;
  ASSERT_TRUE(WinTextFile::readLines(path, lines));
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"Béton Ø300", L"second", L"third"}));

  // Nothing to read or write leaves the caller's lines alone.
  EXPECT_FALSE(WinTextFile::readLines(folder.wide("missing.txt"), lines));
  EXPECT_EQ(lines.size(), 3u);
  WinTextFile file;
  EXPECT_FALSE(file.open(folder.wide("no/folder.txt"), WinTextFile::Mode::eCreate));
  ASSERT_TRUE(winSetReadOnly(path));
  EXPECT_FALSE(file.open(path, WinTextFile::Mode::eAppend));
  EXPECT_TRUE(winSetFileNormal(path));
}

// Overwriting keeps the file and cuts it to what was written; it never follows a link,
// writes into a folder or over a read-only file, and makes a missing file.
TEST(WinTextFile, OverwritesInPlaceCutsTheOldTailAndFollowsNoLink) {
  namespace fs = std::filesystem;
  ScratchFolder folder;
  struct Case {
    const char* name;
    const char* before;  // null: no file
    const wchar_t* text;
  };
  const Case cases[] = {
      {"longer.txt", "old content that is longer\n", L"new\n"},
      {"shorter.txt", "old\n", L"new content, longer than before\n"},
      {"same.txt", "same\n", L"same\n"},
      {"missing.txt", nullptr, L"made\n"},
      {"emptied.txt", "old\n", L""},
  };
  for (const Case& c : cases) {
    if (c.before != nullptr) folder.writeText(c.name, c.before);
    WinTextFile file;
    ASSERT_TRUE(file.open(folder.wide(c.name), WinTextFile::Mode::eOverwrite)) << c.name;
    EXPECT_TRUE(file.write(c.text));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(winFromUtf8(folder.readText(c.name)), c.text) << c.name;
  }

  folder.writeText("target.txt", "target\n");
  fs::create_symlink(folder.path() / "target.txt", folder.path() / "link.txt");
  fs::create_directories(folder.path() / "sub");
  folder.writeText("locked.txt", "locked\n");
  ASSERT_TRUE(winSetReadOnly(folder.wide("locked.txt")));
  WinTextFile file;
  EXPECT_FALSE(file.open(folder.wide("link.txt"), WinTextFile::Mode::eOverwrite));
  EXPECT_FALSE(file.open(folder.wide("sub"), WinTextFile::Mode::eOverwrite));
  EXPECT_FALSE(file.open(folder.wide("locked.txt"), WinTextFile::Mode::eOverwrite));
  EXPECT_FALSE(file.open(folder.wide("no/folder.txt"), WinTextFile::Mode::eOverwrite));
  EXPECT_EQ(folder.readText("target.txt"), "target\n");
  EXPECT_EQ(folder.readText("locked.txt"), "locked\n");
  EXPECT_TRUE(winSetFileNormal(folder.wide("locked.txt")));
}

// A text far longer than what the file gathers before writing arrives whole and in order,
// over a longer old file too, in every mode.
TEST(WinTextFile, LongTextsArriveWholeInEveryMode) {
  ScratchFolder folder;
  std::wstring piece;
  for (int i = 0; i < 2000; ++i) piece += L"row " + std::to_wstring(i) + L";Ø300;\n";
  const std::string bytes = winToUtf8(piece);
  folder.writeText("over.txt", std::string(bytes.size() * 4, 'x'));
  folder.writeText("appended.txt", "first\n");
  struct Case {
    const char* name;
    WinTextFile::Mode mode;
    std::string before;
  };
  const Case cases[] = {{"made.txt", WinTextFile::Mode::eCreate, ""},
                        {"over.txt", WinTextFile::Mode::eOverwrite, ""},
                        {"appended.txt", WinTextFile::Mode::eAppend, "first\n"}};
  for (const Case& c : cases) {
    WinTextFile file;
    ASSERT_TRUE(file.open(folder.wide(c.name), c.mode)) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(file.write(piece)) << c.name;
    EXPECT_TRUE(file.close()) << c.name;
    EXPECT_EQ(folder.readText(c.name), c.before + bytes + bytes + bytes) << c.name;
  }
}
