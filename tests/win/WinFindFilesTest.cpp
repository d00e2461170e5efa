// Folder listings with entry attributes: folders, links, patterns, order.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFolder.h"
#include "win/WinFile.h"

// Lists a folder holding plain files, a sub-folder and one link of each sort, then checks names,
// order and attributes from that single call. A second listing by pattern and a third of a missing
// folder reuse the same vector, which shows what happens to old entries.
TEST(WinFindFiles, TellsFoldersAndLinksFromOneListingInNameOrder) {
  ScratchFolder folder;
  namespace fs = std::filesystem;
  fs::create_directory(folder.path() / "sub");
  folder.writeText("b.xml", "x");
  folder.writeText("A.XML", "x");
  folder.writeText("c.txt", "x");
  fs::create_directory_symlink(folder.path() / "sub", folder.path() / "link");
  fs::create_symlink(folder.path() / "c.txt", folder.path() / "filelink");

  std::vector<WinFindEntry> entries;
  ASSERT_TRUE(winFindFiles(folder.wide(), L"*", entries));
  // Six entries were made and six come back, so "." and ".." are not listed.
  ASSERT_EQ(entries.size(), 6u);
  const std::vector<std::wstring> order = {L"A.XML", L"b.xml", L"c.txt", L"filelink", L"link", L"sub"};
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].name, order[i]);
  EXPECT_EQ(entries[0].attributes, WinFileAttr::kNormal);
  EXPECT_TRUE(entries[3].isLink());
  EXPECT_FALSE(entries[3].isFolder());
  EXPECT_TRUE(entries[4].isLink());
  // A link to a folder carries both marks, so code that must not follow links has to test isLink
  // as well as isFolder.
  EXPECT_TRUE(entries[4].isFolder());
  EXPECT_TRUE(entries[5].isFolder());
  EXPECT_FALSE(entries[5].isLink());

  ASSERT_TRUE(winFindFiles(folder.wide(), L"*.xml", entries));
  // Two entries after the earlier six show that the vector is replaced, not appended to.
  EXPECT_EQ(entries.size(), 2u);
  EXPECT_FALSE(winFindFiles(folder.wide("missing"), L"*", entries));
  EXPECT_TRUE(entries.empty());
}
