// The catalog history: one line per catalog id and file, per domain, and choosing a catalog by its id.
#include <gtest/gtest.h>

#include <filesystem>

#include "PnCatalogWriteFixture.h"
#include "pnv/PnvIdNameList.h"

using namespace catalogtest;

namespace {

// Follows the history files that remember which catalog file belongs to which catalog id, with
// separate files for pipes and structures. Choosing a file records it under the id found inside
// that file, and choosing from the history goes the other way, from id to file. The fixture starts
// on pipes.xml and keeps a second pipe catalog with this id in a subfolder, so a switch changes
// both id and path.
constexpr char kOtherId[] = "33333333-AAAA-4BBB-8CCC-000000000003";

class PnCatalogHistory : public CatalogWriteFixture {
protected:
  // The base class is set up first, because catalogWith() works on the state it prepares.
  void SetUp() override {
    CatalogWriteFixture::SetUp();
    catalog = catalogWith(schemaCatalog(winToUtf8(kPipeId), pipeRules()));
    std::filesystem::create_directory(folder.path() / "other");
    folder.writeText("other/pipes2.xml", schemaCatalog(kOtherId, pipeRules()));
  }
  // Counts a line only when a line break ends it: "a\nb\n" gives a and b, but "a\nb" gives just a.
  // A record written without its line break would therefore be missing from the result.
  std::vector<std::string> historyLines(const char* name = "PnCatPipeHistory.txt") const {
    std::vector<std::string> lines;
    std::string all = text(name);
    std::size_t start = 0;
    for (std::size_t end; (end = all.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(all.substr(start, end - start));
    return lines;
  }
  PnPartCatalog* catalog = nullptr;
};

}  // namespace

TEST_F(PnCatalogHistory, EachCatalogIdHasOneLineWithItsLatestFile) {
  const std::wstring other = folder.wide("other/pipes2.xml");
  ASSERT_TRUE(catalog->setCatalogFile(PnDomain::ePipe, other));
  // The repeated call must not add a second line for the same id.
  ASSERT_TRUE(catalog->setCatalogFile(PnDomain::ePipe, other));
  EXPECT_EQ(catalog->getPipeCatalogFile(), other);
  // The former pipes.xml has no line here: setCatalogFile records the new file, not the one it
  // replaces.
  EXPECT_EQ(historyLines(), (std::vector<std::string>{std::string(kOtherId) + ";" + winToUtf8(other)}));

  // The catalog moved: its id's line takes the new path.
  std::filesystem::create_directory(folder.path() / "moved");
  std::filesystem::rename(folder.path() / "other" / "pipes2.xml", folder.path() / "moved" / "pipes2.xml");
  ASSERT_TRUE(catalog->setCatalogFile(PnDomain::ePipe, folder.wide("moved/pipes2.xml")));
  EXPECT_EQ(historyLines(), (std::vector<std::string>{std::string(kOtherId) + ";" + folder.native("moved/pipes2.xml")}));
  // Structures keep their own file.
  ASSERT_TRUE(catalog->setCatalogFile(PnDomain::eStructure, folder.wide("structures.xml")));
  EXPECT_EQ(historyLines("PnCatStructHistory.txt").size(), 1u);
  EXPECT_EQ(historyLines().size(), 1u);

  // Domain 3 is neither pipes nor structures and is refused.
  EXPECT_FALSE(catalog->setCatalogFile(3, other));
  EXPECT_EQ(getCatalogLastError(), eCatErrBadArgument);
}

TEST_F(PnCatalogHistory, ACatalogIsChosenByItsIdWithoutCaseAndTheCurrentOneRecorded) {
  const std::wstring other = folder.wide("other/pipes2.xml");
  std::string lower = kOtherId;
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // An id has 36 characters, so id and semicolon take 37. A line of exactly 37 characters has no
  // room for a path and, like the shorter one, is no record; the third line is the only usable
  // one.
  folder.writeText("PnCatPipeHistory.txt", "too-short-line\n" + std::string(37, 'x') + "\n" + std::string(kOtherId) +
                                               ";" + winToUtf8(other) + "\n");
  ASSERT_TRUE(catalog->setCatalogFromHistory(PnDomain::ePipe, winFromUtf8(lower)));
  EXPECT_EQ(getCatalogLastError(), eCatErrNone);
  EXPECT_EQ(catalog->getPipeCatalogFile(), other);
  // The choice also reaches the preferences, not just the catalog object.
  EXPECT_EQ(preference(L"PipeContentPath"), other);
  // The former file was recorded first; the 37-character line went with the rewrite.
  EXPECT_EQ(historyLines(), (std::vector<std::string>{std::string(kOtherId) + ";" + winToUtf8(other),
                                                      winToUtf8(kPipeId) + ";" + folder.native("pipes.xml")}));

  // Neither an unknown id nor an unknown domain may change the current file, which is checked
  // afterwards.
  EXPECT_FALSE(catalog->setCatalogFromHistory(PnDomain::ePipe, L"44444444-AAAA-4BBB-8CCC-000000000004"));
  EXPECT_FALSE(catalog->setCatalogFromHistory(7, winFromUtf8(kOtherId)));
  EXPECT_EQ(catalog->getPipeCatalogFile(), other);
}

TEST_F(PnCatalogHistory, LineBreaksInAPathStayOnOneLineAndAnUnwritableFileIsReported) {
  ASSERT_TRUE(catalog->updateCatalogHistory(PnDomain::ePipe, winFromUtf8(kOtherId), L"/a\nb\r/c.xml"));
  // Each break becomes one space. Left as it was, the line feed would split the record into two
  // lines.
  EXPECT_EQ(historyLines(), (std::vector<std::string>{std::string(kOtherId) + ";/a b /c.xml"}));
  PnvIdNameList list;
  ASSERT_TRUE(readCatalogHistory(folder.wide("PnCatPipeHistory.txt"), list));
  ASSERT_EQ(list.count(), 1);
  // The reader puts the id into displayName and the path into name.
  EXPECT_EQ(list.getAt(0).displayName, winFromUtf8(kOtherId));
  EXPECT_EQ(list.getAt(0).name, L"/a b /c.xml");

  const std::string before = text("PnCatPipeHistory.txt");
  // The hook is set through a free function and outlives the call, so it is taken out right after.
  // EXPECT is used in between because a failing ASSERT would leave the test with the hook still in
  // place.
  winSetWriteFailureHook([](WinWriteStage stage, std::wstring_view) { return stage == WinWriteStage::eWrite; });
  EXPECT_FALSE(catalog->updateCatalogHistory(PnDomain::ePipe, winFromUtf8(kOtherId), L"/new.xml"));
  winSetWriteFailureHook({});
  EXPECT_EQ(text("PnCatPipeHistory.txt"), before);
  EXPECT_FALSE(catalog->updateCatalogHistory(0, winFromUtf8(kOtherId), L"/new.xml"));
  // A missing history leaves the caller's list as it was.
  EXPECT_TRUE(readCatalogHistory(folder.wide("none.txt"), list));
  EXPECT_EQ(list.count(), 1);
}
