// Path helpers of the catalog: relative paths, folders and file names, chapter paths, catalog names.
#include <gtest/gtest.h>

#include "PnCatalogFileFixture.h"
#include "catalog/PnCatalogUtils.h"
#include "pnv/PnvIdNameList.h"

using namespace catalogtest;

namespace {
// Checks how the catalog takes paths and names apart. The pure helpers work on text alone and run
// as plain tests over tables of cases. Tests on this fixture need the clean registry and catalog
// map, because splitting a chapter path also looks up chapter descriptions in the catalog of the
// current drawing.
class PnCatalogPaths : public CatalogFileFixture {};
}  // namespace

// The folder must match from the start of the path and end at a separator, which is why C:\Cat is
// not taken off C:\Catalog\a.xml. A shortened path comes back with backslashes; one that does not
// match is returned exactly as it was passed, forward slashes included.
TEST(PnCatalogPathsPure, MakeRelativeToFolderTakesOffOnlyALeadingFolder) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* path;
    const wchar_t* result;
  };
  const Case cases[] = {
      {L"C:\\Cat", L"C:/Cat/Pipes/Circular.xml", L"Pipes\\Circular.xml"},
      {L"C:\\Cat\\", L"C:\\Cat\\Pipes\\Circular.xml", L"Pipes\\Circular.xml"},
      {L"c:/cat", L"C:\\CAT\\Pipes\\Circular.xml", L"Pipes\\Circular.xml"},  // case and separators do not count
      {L"/srv/content", L"/srv/content/Pipes/a.xml", L"Pipes\\a.xml"},
      // The folder further on in the path is not the path's folder.
      {L"\\Cat", L"D:\\Backup\\Cat\\Pipes\\a.xml", L"D:\\Backup\\Cat\\Pipes\\a.xml"},
      {L"C:\\Cat", L"X:/Old/C:/Cat/a.xml", L"X:/Old/C:/Cat/a.xml"},
      // Another folder, a sibling with the same beginning, the folder itself: unchanged.
      {L"C:\\Cat", L"C:/Other/Pipes/a.xml", L"C:/Other/Pipes/a.xml"},
      {L"C:\\Cat", L"C:\\Catalog\\a.xml", L"C:\\Catalog\\a.xml"},
      {L"C:\\Cat", L"C:\\Cat\\", L"C:\\Cat\\"},
      {L"", L"C:\\Cat\\a.xml", L"C:\\Cat\\a.xml"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PnCatalogUtils::makeRelativeToFolder(c.folder, c.path), c.result) << winToUtf8(c.path);
}

TEST(PnCatalogPathsPure, FolderAndFileNameOfAPath) {
  struct Case {
    const wchar_t* path;
    const wchar_t* folder;
    const wchar_t* name;
  };
  // The folder keeps its final separator, so folder and name joined give the path again. A drive
  // colon also ends the folder part: C:a.xml splits into C: and a.xml. A path ending in a
  // separator has an empty name.
  const Case cases[] = {{L"C:\\Cat\\Pipes\\a.xml", L"C:\\Cat\\Pipes\\", L"a.xml"},
                        {L"/srv/content/b.xml", L"/srv/content/", L"b.xml"},
                        {L"C:a.xml", L"C:", L"a.xml"},
                        {L"a.xml", L"", L"a.xml"},
                        {L"C:\\Cat\\", L"C:\\Cat\\", L""}};
  for (const Case& c : cases) {
    EXPECT_EQ(PnCatalogUtils::getFolderOfFile(c.path), c.folder) << winToUtf8(c.path);
    // Both functions must give the same folder for every case.
    EXPECT_EQ(PnCatalogUtils::splitCatalogFilePath(c.path), c.folder) << winToUtf8(c.path);
    EXPECT_EQ(PnCatalogUtils::getFileNameOfPath(c.path), c.name) << winToUtf8(c.path);
  }
}

TEST(PnCatalogPathsPure, SanitizeCatalogNameReportsAnyChange) {
  struct Case {
    const wchar_t* name;
    const wchar_t* cleaned;
    bool ok;
  };
  // Blanks and tabs at the ends are cut off, while a blank inside the name stays. Each of the nine
  // forbidden characters becomes one underscore, so the length is kept. An empty name is reported
  // as not ok even though cleaning changes nothing.
  const Case cases[] = {{L"Pipes", L"Pipes", true},      {L"Concrete Pipes", L"Concrete Pipes", true},
                        {L" X", L"X", false},            {L"X\t", L"X", false},
                        {L"a:b", L"a_b", false},         {L"\"*/:<>?\\|", L"_________", false},
                        {L"", L"", false},               {L"   ", L"", false}};
  for (const Case& c : cases) {
    // The old text shows that the output is overwritten in each case, also when the result is
    // empty.
    EvRmCString cleaned = L"stale";
    EXPECT_EQ(sanitizeCatalogName(c.name, cleaned), c.ok) << winToUtf8(c.name);
    EXPECT_EQ(cleaned, c.cleaned) << winToUtf8(c.name);
  }
}

TEST_F(PnCatalogPaths, SplitChapterPathTakesTheNamesBeforeEachSeparator) {
  struct Case {
    const wchar_t* path;
    std::vector<std::wstring> names;
  };
  // Where the path has a forward slash, a backslash is an ordinary character, so A/B\C/ gives A
  // and B\C. With backslashes alone they separate. Text after the last separator is dropped: a.xml
  // is no chapter, and Pipes without a separator gives no names at all.
  const Case cases[] = {
      {L"A/B\\C/", {L"A", L"B\\C"}},
      {L"Pipes/", {L"Pipes"}},
      {L"Pipes", {}},
      {L"Pipes\\Concrete\\a.xml", {L"Pipes", L"Concrete"}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    PnvIdNameList list;
    EXPECT_EQ(PnCatalogUtils::splitChapterPath(c.path, list), static_cast<int>(c.names.size())) << winToUtf8(c.path);
    // The counts must agree before the loop uses the list's index on the expected names.
    ASSERT_EQ(list.count(), static_cast<int>(c.names.size()));
    for (int i = 0; i < list.count(); ++i) {
      EXPECT_EQ(list.getAt(i).name, c.names[i]);
      EXPECT_EQ(list.getAt(i).displayName, c.names[i]);  // no description stored: the name
      EXPECT_EQ(list.getAt(i).id, 0);
    }
  }
  // Looking for descriptions makes no catalog.
  EXPECT_EQ(getPartCatalogMap().getCount(), 0);
}

TEST_F(PnCatalogPaths, SplitChapterPathTakesDescriptionsFromTheCurrentCatalog) {
  // The drawing's settings name the same two ids that testCatalog() uses, so the split finds the
  // catalog that holds the description.
  useDrawing(kStructureId, kPipeId);
  testCatalog()->setChapterDesc(L"Pipes", L"All pipes");
  PnvIdNameList list;
  ASSERT_EQ(PnCatalogUtils::splitChapterPath(L"Pipes/Concrete/", list), 2);
  EXPECT_EQ(list.getAt(0).displayName, L"All pipes");
  // A chapter without a description falls back on its own name, next to one that has one.
  EXPECT_EQ(list.getAt(1).displayName, L"Concrete");
}

TEST_F(PnCatalogPaths, ChapterDescriptionsAreKeptByExactNameAndRemovedByEmptyOrEqualTexts) {
  PnPartCatalog* catalog = testCatalog();
  EvRmCString text;
  EXPECT_EQ(catalog->getChapterDesc(text, L"Pipes"), L"Pipes");
  catalog->setChapterDesc(L"Pipes", L"All pipes");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Pipes"), L"All pipes");
  // The lookup counts case, so "pipes" finds nothing and comes back as itself.
  EXPECT_EQ(catalog->getChapterDesc(text, L"pipes"), L"pipes");
  catalog->setChapterDesc(L"Pipes", L"Other pipes");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Pipes"), L"Other pipes");
  // The comparison with the chapter's name ignores case, unlike the lookup: PIPES says no more
  // than Pipes, so the stored description is removed.
  catalog->setChapterDesc(L"Pipes", L"PIPES");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Pipes"), L"Pipes");
  // A description is stored again first, since otherwise the removal by an empty text would have
  // nothing to remove.
  catalog->setChapterDesc(L"Pipes", L"Again");
  catalog->setChapterDesc(L"Pipes", L"");
  EXPECT_EQ(catalog->getChapterDesc(text, L"Pipes"), L"Pipes");
  catalog->setChapterDesc(L"", L"");
  EXPECT_EQ(catalog->getChapterDesc(text, L""), L"");
}
