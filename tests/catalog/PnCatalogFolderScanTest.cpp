// Folder scans of a catalog: folder lists depth first, part-family files of the first folder that has them, links.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalog/PnCatalogXmlReader.h"
#include "catalog/PnDataPartLookup.h"
#include "catalog/PnDataPartsList.h"
#include "pnv/PnvIdNameList.h"
#include "win/ScratchFolder.h"
#include "win/WinText.h"

namespace {

namespace fs = std::filesystem;

// Builds small folder trees in a scratch folder and checks how the reader walks them. File scans
// stop at the first folder that holds part-family files, while folder listings go through the
// whole tree depth first. The helpers turn the result lists into plain vectors, so that one
// comparison covers both content and order. Paths for the file scan go in with a trailing
// backslash from base().
class PnCatalogFolderScan : public ::testing::Test {
protected:
  void make(const std::string& relative) { fs::create_directories(folder.path() / relative); }
  // The content is the same whatever the extension, so a .txt file is passed over for its name and
  // not for what it holds.
  void file(const std::string& relative) { folder.writeText(relative, "<pXMLTable/>"); }
  std::wstring base() const { return folder.wide() + L"\\"; }

  // With second false this takes displayName, which a recursive listing fills with the folder's
  // own name; a direct listing puts that name into name instead.
  std::vector<std::wstring> names(const PnvIdNameList& list, bool second) const {
    std::vector<std::wstring> out;
    for (const PnvIdNameEntry& entry : list) out.push_back(second ? entry.name : entry.displayName);
    return out;
  }
  std::vector<std::pair<std::wstring, std::wstring>> hits(const PnDataPartsList& list) const {
    std::vector<std::pair<std::wstring, std::wstring>> out;
    for (int i = 0; i < list.getCount(); ++i) out.emplace_back(list.getAt(i)->getName(), list.getAt(i)->getTableUrl());
    return out;
  }

  ScratchFolder folder;
  PnCatalogXmlReader reader;
};

using Hits = std::vector<std::pair<std::wstring, std::wstring>>;

}  // namespace

TEST_F(PnCatalogFolderScan, PartFamilyFilesComeFromTheFirstSubfolderThatHoldsAny) {
  make("Zeta");
  make("Alpha");
  // A file of another type in the start folder must not end the search there.
  file("readme.txt");
  file("Zeta/z.xml");
  file("Alpha/b.xml");
  file("Alpha/A.XML");
  file("Alpha/notes.txt");
  make("Alpha/folder.dir");

  PnDataPartsList list;
  ASSERT_TRUE(reader.findPartFamilyFiles(base(), L"", list, base()));
  // Alpha is searched before Zeta although it was made later, and A.XML shows that the extension's
  // case does not count. The name loses its extension, and the URL is relative to the base folder.
  EXPECT_EQ(hits(list), (Hits{{L"A", L"Alpha\\A.XML"}, {L"b", L"Alpha\\b.xml"}}));

  // Files of the start folder itself win, relative to the base folder.
  file("top.xml");
  ASSERT_TRUE(reader.findPartFamilyFiles(base(), L"", list, base()));
  EXPECT_EQ(hits(list), (Hits{{L"top", L"top.xml"}}));
}

TEST_F(PnCatalogFolderScan, TheSubfolderIsLookedForBelowEachFolderAndTheListIsReplaced) {
  make("A/Tables");
  make("B/Tables");
  file("B/Tables/b.xml");
  file("A/other.xml");  // not in the subfolder
  PnDataPartsList list;
  // An entry put in beforehand shows that the scan replaces the list and does not append to it.
  list.add(new PnDataPartLookup);
  ASSERT_TRUE(reader.findPartFamilyFiles(base(), L"Tables", list, base()));
  // A/Tables exists but is empty, so the search goes on to B/Tables.
  EXPECT_EQ(hits(list), (Hits{{L"b", L"B\\Tables\\b.xml"}}));

  // Nothing anywhere: false and an empty list.
  ScratchFolder empty;
  fs::create_directories(empty.path() / "x" / "y");
  EXPECT_FALSE(reader.findPartFamilyFiles(empty.wide() + L"/", L"", list, empty.wide()));
  EXPECT_EQ(list.getCount(), 0);
}

TEST_F(PnCatalogFolderScan, ListFoldersRecursiveListsAFolderBeforeItsContentsInNameOrder) {
  make("b/d");
  make("a/c/e");
  file("a/file.xml");
  PnvIdNameList list;
  ASSERT_TRUE(reader.listFoldersRecursive(folder.wide(), list));
  EXPECT_EQ(names(list, false), (std::vector<std::wstring>{L"a", L"c", L"e", L"b", L"d"}));
  EXPECT_EQ(list.getAt(1).name, folder.wide() + L"\\a\\c");

  PnvIdNameList direct;
  ASSERT_TRUE(reader.listSubfolders(folder.wide() + L"\\", direct));
  EXPECT_EQ(names(direct, true), (std::vector<std::wstring>{L"a", L"b"}));
  // Unlike the recursive listing, the direct one leaves displayName empty and stores no full path.
  EXPECT_TRUE(direct.getAt(0).displayName.empty());

  ScratchFolder empty;
  PnvIdNameList none;
  EXPECT_FALSE(reader.listFoldersRecursive(empty.wide(), none));
  // A missing folder gives the same false as one without subfolders.
  EXPECT_FALSE(reader.listFoldersRecursive(empty.wide("missing"), none));
  EXPECT_FALSE(reader.listSubfolders(empty.wide() + L"\\", none));
}

TEST_F(PnCatalogFolderScan, ScansEndOnASymbolicLinkLoop) {
  make("a/b");
  fs::create_directory_symlink(folder.path() / "a", folder.path() / "a" / "b" / "loop");
  PnvIdNameList list;
  ASSERT_TRUE(reader.listFoldersRecursive(folder.wide(), list));
  // The link is a folder entry, but it is not entered.
  EXPECT_EQ(names(list, false), (std::vector<std::wstring>{L"a", L"b", L"loop"}));

  // This link leads back to the start folder. With no XML file anywhere the scan cannot stop
  // early, so it must come to an end by itself and return false.
  fs::create_directory_symlink(folder.path(), folder.path() / "a" / "up");
  PnDataPartsList parts;
  EXPECT_FALSE(reader.findPartFamilyFiles(base(), L"", parts, base()));
}
