// The recursive file walk: order, the top folder's own files, links, depth.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "win/WinFile.h"
#include "win/WinFileWalk.h"
#include "win/WinPath.h"

namespace fs = std::filesystem;

namespace {

// Builds real folder trees in scratch folders, runs the recursive search over them and compares
// the found paths with fixed lists. The helper cuts the scratch folder's prefix by length alone,
// so each path must start with the folder as given and a slash; substr throws for a path shorter
// than that. Tests that walk twice and compare both results clear the vector in between.
std::vector<std::wstring> relative(const ScratchFolder& folder, const std::vector<std::wstring>& paths) {
  std::vector<std::wstring> out;
  const std::wstring base = folder.wide() + L"/";
  for (const std::wstring& path : paths) out.push_back(path.substr(base.size()));
  return out;
}

}  // namespace

TEST(WinFileWalk, GivesAFoldersFilesBeforeItsSubFoldersInNameOrderWithoutEnteringLinks) {
  ScratchFolder folder;
  fs::create_directories(folder.path() / "b" / "deep");
  fs::create_directories(folder.path() / "A");
  folder.writeText("top.xml", "x");
  folder.writeText("b/z.xml", "x");
  folder.writeText("b/deep/d.xml", "x");
  folder.writeText("b/a.XML", "x");
  folder.writeText("b/notes.txt", "x");
  folder.writeText("A/one.xml", "x");
  // The link leads from b/deep back to b, so a walk that entered it would list b's files again and
  // could go round without end.
  fs::create_directory_symlink(folder.path() / "b", folder.path() / "b" / "deep" / "loop");

  std::vector<std::wstring> paths;
  ASSERT_TRUE(winFindFilesRecursive(folder.wide(), L"*.xml", true, paths));
  // The same pattern takes a.XML, so letter case does not matter, and notes.txt stays out. Within
  // b, both files come before anything from deep.
  EXPECT_EQ(relative(folder, paths),
            (std::vector<std::wstring>{L"top.xml", L"A/one.xml", L"b/a.XML", L"b/z.xml", L"b/deep/d.xml"}));

  paths.clear();
  // With false the start folder's own files are left out, so top.xml goes and the rest keeps its
  // order.
  ASSERT_TRUE(winFindFilesRecursive(folder.wide(), L"*.xml", false, paths));
  EXPECT_EQ(relative(folder, paths), (std::vector<std::wstring>{L"A/one.xml", L"b/a.XML", L"b/z.xml", L"b/deep/d.xml"}));
  // A start folder that does not exist is a failure, not an empty result.
  EXPECT_FALSE(winFindFilesRecursive(folder.wide("missing"), L"*.xml", true, paths));
}

TEST(WinFileWalk, WalksAThousandNestedFolders) {
  ScratchFolder folder;
  fs::path deep = folder.path();
  for (int i = 0; i < 1000; ++i) deep /= "d";
  std::error_code error;
  // The error_code overload reports a path limit instead of throwing, so the test can skip.
  fs::create_directories(deep, error);
  if (error) GTEST_SKIP() << "the file system refuses a path this deep";
  std::ofstream(deep / "leaf.xml") << "x";
  std::vector<std::wstring> paths;
  ASSERT_TRUE(winFindFilesRecursive(folder.wide(), L"*.xml", false, paths));
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_NE(paths[0].find(L"leaf.xml"), std::wstring::npos);
}

TEST(WinFileWalk, LinksAreToldAndContainmentTakesACanonicalFolder) {
  ScratchFolder folder;
  ScratchFolder outside;
  folder.writeText("in.xml", "x");
  outside.writeText("out.xml", "x");
  fs::create_symlink(outside.path() / "out.xml", folder.path() / "link.xml");
  EXPECT_TRUE(winIsSymbolicLink(folder.wide("link.xml")));
  EXPECT_FALSE(winIsSymbolicLink(folder.wide("in.xml")));
  // A path that does not exist counts as no link.
  EXPECT_FALSE(winIsSymbolicLink(folder.wide("none.xml")));
  const std::wstring canonical = winPathCanonical(folder.wide());
  EXPECT_TRUE(winPathIsInsideCanonical(folder.wide("in.xml"), canonical));
  // By its name link.xml lies in the folder, but it resolves to a file in the other one.
  EXPECT_FALSE(winPathIsInsideCanonical(folder.wide("link.xml"), canonical));
  EXPECT_FALSE(winPathIsInsideCanonical(folder.wide(), canonical));
  // The walk counts the linked files it lists.
  std::vector<std::wstring> paths;
  // Starting at 7 tells adding from assigning: one linked file gives 8, not 1.
  std::size_t linked = 7;
  ASSERT_TRUE(winFindFilesRecursive(folder.wide(), L"*.xml", true, paths, &linked));
  EXPECT_EQ(paths.size(), 2u);
  EXPECT_EQ(linked, 8u) << "added to the count given";
  paths.clear();
  linked = 0;
  // This pattern takes in.xml but not link.xml, and only listed files are counted.
  ASSERT_TRUE(winFindFilesRecursive(folder.wide(), L"in*.xml", true, paths, &linked));
  EXPECT_EQ(linked, 0u);
}
