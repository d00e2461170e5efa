// Path text: roots, splitting, extensions, normal forms, joining and containment.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchFolder.h"
#include "win/WinPath.h"

namespace {

// Checks the path functions on text alone through tables of inputs and expected results, then
// checks the canonical and containment functions against real folders and links. The helper turns
// each char into one wchar_t, which gives the right text for ASCII paths. Expected paths for real
// folders are built from what std::filesystem reports, so they hold wherever the tests run.
std::wstring widen(const std::filesystem::path& p) {
  const std::string s = p.string();
  return std::wstring(s.begin(), s.end());
}

}  // namespace

TEST(WinPath, TableOfPathForms) {
  struct Case {
    const wchar_t* path;
    // A path is qualified when it has a drive followed by a separator, or is UNC. "C:" and
    // "C:x.txt" have a drive but are not qualified, and "\x" is neither relative nor qualified.
    bool relative, drive, unc, qualified;
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* extension;
    const wchar_t* normal;
    const char* native;
  };
  // In the normal form ".." cannot climb above a root: "c:\..\x" gives "c:\x", and a UNC path
  // stops at its share. A relative path keeps what is left over: in "a\.\b\..\..\..\c" two ".."
  // remove b and a, and the third stays, giving "..\c". Mixed separators become the one that comes
  // first in the path, and an empty path becomes ".".
  const Case cases[] = {
      {L"a\\b/c", true, false, false, false, L"a\\b", L"c", L"", L"a\\b\\c", "a/b/c"},
      {L"C:\\x", false, true, false, true, L"C:\\", L"x", L"", L"C:\\x", "C:/x"},
      {L"\\\\srv\\share", false, false, true, true, L"\\\\srv\\share", L"", L"", L"\\\\srv\\share", "//srv/share"},
      {L"\\\\srv\\share\\d\\..\\..\\e.txt", false, false, true, true, L"\\\\srv\\share\\d\\..\\..", L"e.txt", L".txt",
       L"\\\\srv\\share\\e.txt", "//srv/share/d/../../e.txt"},
      {L"\\\\srv", false, false, true, true, L"\\\\srv", L"", L"", L"\\\\srv", "//srv"},
      {L"..", true, false, false, false, L"", L"..", L"", L"..", ".."},
      {L"a\\.\\b\\..\\..\\..\\c", true, false, false, false, L"a\\.\\b\\..\\..\\..", L"c", L"", L"..\\c",
       "a/./b/../../../c"},
      {L"C:", false, true, false, false, L"C:", L"", L"", L"C:", "C:"},
      {L"C:x.txt", false, true, false, false, L"C:", L"x.txt", L".txt", L"C:x.txt", "C:x.txt"},
      {L"c:\\..\\x", false, true, false, true, L"c:\\..", L"x", L"", L"c:\\x", "c:/../x"},
      {L"\\x\\y.tar.gz", false, false, false, false, L"\\x", L"y.tar.gz", L".gz", L"\\x\\y.tar.gz", "/x/y.tar.gz"},
      {L"/home/u/.cfg", false, false, false, false, L"/home/u", L".cfg", L".cfg", L"/home/u/.cfg", "/home/u/.cfg"},
      {L"/..", false, false, false, false, L"/", L"..", L"", L"/", "/.."},
      {L"a.d\\file", true, false, false, false, L"a.d", L"file", L"", L"a.d\\file", "a.d/file"},
      {L"a//b\\\\", true, false, false, false, L"a//b", L"", L"", L"a/b", "a//b//"},
      {L"/", false, false, false, false, L"/", L"", L"", L"/", "/"},
      {L"", true, false, false, false, L"", L"", L"", L".", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "path " << c.path);
    EXPECT_EQ(winPathIsRelative(c.path), c.relative);
    EXPECT_EQ(winPathHasDrive(c.path), c.drive);
    EXPECT_EQ(winPathIsUnc(c.path), c.unc);
    EXPECT_EQ(winPathIsDriveQualified(c.path), c.qualified);
    std::wstring folder, name;
    // Splitting does not normalize: dots and doubled separators stay in the folder part, and a
    // trailing separator leaves the name empty.
    winPathSplit(c.path, folder, name);
    EXPECT_EQ(folder, c.folder);
    EXPECT_EQ(name, c.name);
    // The extension runs from the name's last dot, so ".cfg" is all extension, while ".." has none
    // and a dot in a folder name does not count.
    EXPECT_EQ(winPathExtension(c.path), c.extension);
    EXPECT_EQ(winPathLexicallyNormal(c.path), c.normal);
    // The native form only turns backslashes into slashes; dots, doubled and trailing separators
    // stay.
    EXPECT_EQ(winPathToNative(c.path), c.native);
  }
}

TEST(WinPath, RemovesOnlyTheLastExtensionOfTheName) {
  EXPECT_EQ(winPathRemoveExtension(L"a\\b.c\\d.tar.gz"), L"a\\b.c\\d.tar");
  EXPECT_EQ(winPathRemoveExtension(L"a\\b.c\\d"), L"a\\b.c\\d");
  // The dots of ".." are not an extension; cutting there would name another folder.
  EXPECT_EQ(winPathRemoveExtension(L"dir\\.."), L"dir\\..");
  EXPECT_EQ(winPathRemoveExtension(L"file."), L"file");
}

TEST(WinPath, JoinKeepsTheCallersSeparator) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* joined;
  };
  // The folder's own separator is used, or else the name's, as in "x" with "y/z"; with neither it
  // is a backslash. A name with its own root or drive replaces the folder, and an empty side gives
  // the other unchanged.
  const Case cases[] = {
      {L"a", L"b", L"a\\b"},
      {L"a/", L"b", L"a/b"},
      {L"/home/u", L"f.xml", L"/home/u/f.xml"},
      {L"C:\\Content", L"Pipes\\x.xml", L"C:\\Content\\Pipes\\x.xml"},
      {L"C:", L"x", L"C:\\x"},
      {L"x", L"y/z", L"x/y/z"},
      {L"", L"x", L"x"},
      {L"a", L"", L"a"},
      {L"a\\b", L"\\abs", L"\\abs"},
      {L"a\\b", L"D:\\x", L"D:\\x"},
  };
  for (const Case& c : cases) EXPECT_EQ(winPathJoin(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
}

TEST(WinPath, MakesRelativePathsAbsoluteFromTheWorkingFolder) {
  const std::wstring cwd = widen(std::filesystem::current_path());
  // The working folder's slash comes first in the joined path, so the backslashes of the relative
  // part become slashes too.
  EXPECT_EQ(winPathMakeAbsolute(L"rel\\.\\f.txt"), cwd + L"/rel/f.txt");
  EXPECT_EQ(winPathMakeAbsolute(L"/x/./y/../z"), L"/x/z");
  // A path with a drive is not put below the working folder and keeps its backslashes.
  EXPECT_EQ(winPathMakeAbsolute(L"C:\\a\\..\\b"), L"C:\\b");
}

TEST(WinPath, ComparesWithoutCaseOrSeparatorStyle) {
  EXPECT_TRUE(winPathEqualNoCase(L"C:\\Dir\\File.XML", L"c:/dir/file.xml"));
  EXPECT_TRUE(winPathEqualNoCase(L"a\\b\\", L"A/B"));
  // Both sides are compared in normal form: "a\x\..\b" becomes "a\b".
  EXPECT_TRUE(winPathEqualNoCase(L"a\\.\\b", L"a\\x\\..\\b"));
  EXPECT_FALSE(winPathEqualNoCase(L"a\\b", L"a\\c"));
  EXPECT_FALSE(winPathEqualNoCase(L"\\a", L"a"));
}

TEST(WinPath, CanonicalFormResolvesDotsAndLinks) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "content" / "sub");
  std::filesystem::create_directories(scratch.path() / "outside");
  std::filesystem::create_directory_symlink(scratch.path() / "outside", scratch.path() / "content" / "escape");
  // The scratch folder may itself lie behind a link, so the expected texts start from its resolved
  // path.
  const std::wstring real = widen(std::filesystem::canonical(scratch.path()));

  EXPECT_EQ(winPathCanonical(scratch.wide() + L"\\content\\.\\sub\\..\\sub"), real + L"/content/sub");
  // Neither new nor f.txt exists: the part that exists is resolved and the rest is added to it.
  EXPECT_EQ(winPathCanonical(scratch.wide() + L"\\content\\new\\f.txt"), real + L"/content/new/f.txt");
  EXPECT_EQ(winPathCanonical(scratch.wide() + L"/content/escape/f.txt"), real + L"/outside/f.txt");
}

TEST(WinPath, InsideMeansStrictlyBelowTheCanonicalFolder) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "content" / "sub");
  std::filesystem::create_directories(scratch.path() / "content2");
  std::filesystem::create_directories(scratch.path() / "outside");
  std::filesystem::create_directory_symlink(scratch.path() / "outside", scratch.path() / "content" / "escape");
  const std::wstring content = scratch.wide("content");
  struct Case {
    std::wstring path;
    bool inside;
  };
  // content2 begins with the same letters as content, so the check must compare whole folder
  // names, not text prefixes. The escape row lies inside by its text but resolves to the outside
  // folder. Unlike winPathEqualNoCase, the check heeds case, so Content is a different folder.
  const Case cases[] = {
      {content + L"\\sub\\f.txt", true},
      {content + L"/new/deeper/f.txt", true},
      {content + L"\\sub\\..\\f.txt", true},
      {content, false},
      {content + L"\\", false},
      {content + L"\\..\\outside\\f.txt", false},
      {content + L"\\sub\\..\\..\\f.txt", false},
      {scratch.wide("content2") + L"\\f.txt", false},
      {content + L"\\escape\\f.txt", false},
      {scratch.wide("Content") + L"\\f.txt", false},
  };
  for (const Case& c : cases) EXPECT_EQ(winPathIsInside(c.path, content), c.inside) << c.path;
}
