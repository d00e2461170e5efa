// Text files: created or emptied, appended, read back as lines; UTF-8 both ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "win/WinFile.h"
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
