// INI values: sections and keys without case, missing pieces, quotes, the value buffer.
#include <gtest/gtest.h>

#include <string>

#include "ScratchFolder.h"
#include "win/WinIniFile.h"

TEST(WinIniFile, ReadsTheFirstSectionAndKeyOfANameWithoutCase) {
  ScratchFolder folder;
  folder.writeText("spec.ID",
                   "\xEF\xBB\xBF; a comment\r\n[Other]\r\nid=wrong\r\n[chapterspec]\r\n  ID = 42 \r\n"
                   "desc=\"Quoted text\"\r\ndesc=second\r\nurl=\r\n[ChapterSpec]\r\nurlname=later section\r\n");
  const std::wstring path = folder.wide("spec.ID");
  EXPECT_EQ(winGetPrivateProfileString(L"ChapterSpec", L"id", L"", path), L"42");
  EXPECT_EQ(winGetPrivateProfileString(L"ChapterSpec", L"desc", L"", path), L"Quoted text");
  // An empty value is a value; a key only in a later section of the same name is not read.
  EXPECT_EQ(winGetPrivateProfileString(L"ChapterSpec", L"url", L"dflt", path), L"");
  EXPECT_EQ(winGetPrivateProfileString(L"ChapterSpec", L"urlname", L"", path), L"");
  EXPECT_EQ(winGetPrivateProfileString(L"Missing", L"id", L"dflt", path), L"dflt");
  EXPECT_EQ(winGetPrivateProfileString(L"ChapterSpec", L"id", L"dflt", folder.wide("none.ID")), L"dflt");
}

TEST(WinIniFile, CutsValuesToTheBufferLessItsTerminator) {
  ScratchFolder folder;
  const std::string longValue(3000, 'v');
  folder.writeText("a.ini", "[S]\nk=" + longValue + "\n");
  const std::wstring value = winGetPrivateProfileString(L"S", L"k", L"", folder.wide("a.ini"));
  EXPECT_EQ(value.size(), kIniValueBuffer - 1);
  EXPECT_EQ(value.size(), 2047u);
}
