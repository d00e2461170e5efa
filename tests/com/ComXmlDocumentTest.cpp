// XML documents and files: load and save round trips, parse errors, the load counter,
// read-only targets, temporary files, and external entities that are never fetched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

#include "com/ComXmlDocument.h"
#include "com/ComXmlNodeList.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class ComXmlFiles : public ::testing::Test {
protected:
  // The process id and the test name make the folder unique, so tests running in parallel
  // processes do not disturb each other. Leftovers of an earlier run that had the same id are
  // cleared first.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("pn_comxml_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The `error_code` overloads keep a failed clean-up from throwing out of the teardown. Owner
  // rights are added back first, since entries cannot be removed from a folder its owner may not
  // write to.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(folder, ec);
  }
  fs::path file(const char* name) const { return folder / name; }
  static void write(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the test goes on. Binary mode keeps them exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Directory order is unspecified, so the names are sorted before tests compare them with a fixed
  // list. Comparing the full list is how the tests notice a temporary file left behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path folder;
};

// Mixes characters that take two, three and four bytes in UTF-8, so each longer form goes through
// save and load.
const std::wstring kWide = L"Grüße aus Köln — ∅ 日本語 😀";

}  // namespace

// Element names, attribute values and text all carry wide characters, and the text also has the
// markup characters that must be escaped on the way out and restored on the way in.
TEST_F(ComXmlFiles, WideTextSurvivesSaveAndLoad) {
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<Catalog/>"));
  ComXmlElement part = doc.createElement(L"Straße");
  part.setAttribute(L"name", kWide);
  part.setAttribute(L"empty", L"");
  part.setText(kWide + L" <&> \"'");
  doc.documentElement().appendChild(part);
  fs::path path = file("wide.xml");
  ASSERT_TRUE(doc.save(path.wstring()));

  // The file is UTF-8.
  std::string bytes = read(path);
  // The literal is split before the "e" because a hex escape takes every hex digit that follows;
  // "\x9Fe" would be read as one number.
  EXPECT_NE(bytes.find("Gr\xC3\xBC\xC3\x9F" "e"), std::string::npos);
  EXPECT_NE(bytes.find("\xF0\x9F\x98\x80"), std::string::npos);

  ComXmlDocument again;
  ASSERT_TRUE(again.load(path.wstring())) << again.parseErrorReason();
  // `{n}` is filled from the name and value pair, so the wide text need not be quoted into the
  // expression.
  ComXmlNode loaded = again.selectSingleNode(L"//Straße[@name={n}]", {{L"n", kWide}});
  ASSERT_FALSE(loaded.isNull());
  EXPECT_EQ(loaded.text(), kWide + L" <&> \"'");
  EXPECT_EQ(loaded.getAttribute(L"empty"), L"");
  EXPECT_EQ(loaded.getAttribute(L"absent"), std::nullopt);
  EXPECT_EQ(again.parseErrorCode(), 0);
}

// The byte F6 is "ö" in ISO-8859-1 but would not be valid UTF-8 here, so the load has to follow
// the declaration. On saving it becomes the two bytes C3 B6, and the declaration must change with
// it or the next load would misread the file.
TEST_F(ComXmlFiles, EncodingNamedByTheFileIsReadAndSavedAsUtf8) {
  fs::path path = file("latin1.xml");
  write(path, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A>K\xF6ln</A>");
  ComXmlDocument doc;
  ASSERT_TRUE(doc.load(path.wstring()));
  EXPECT_EQ(doc.documentElement().text(), L"Köln");
  ASSERT_TRUE(doc.save(path.wstring()));
  std::string bytes = read(path);
  EXPECT_NE(bytes.find("encoding=\"UTF-8\""), std::string::npos);
  EXPECT_NE(bytes.find("K\xC3\xB6ln"), std::string::npos);
  ComXmlDocument again;
  ASSERT_TRUE(again.load(path.wstring()));
  EXPECT_EQ(again.documentElement().text(), L"Köln");
}

TEST_F(ComXmlFiles, MalformedOrMissingFileFailsWithAReason) {
  fs::path path = file("broken.xml");
  write(path, "<Catalog>\n  <Part id=\"1\">\n  </Chapter>\n</Catalog>\n");
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<Old/>"));
  EXPECT_FALSE(doc.load(path.wstring()));
  EXPECT_NE(doc.parseErrorCode(), 0);
  EXPECT_FALSE(doc.parseErrorReason().empty());
  // The closing tag that does not match stands on the third line of the text written above.
  EXPECT_EQ(doc.parseErrorLine(), 3);
  // A failed load leaves an empty document, not the old one nor a part of the new.
  EXPECT_TRUE(doc.documentElement().isNull());
  EXPECT_EQ(doc.selectNodes(L"//*").length(), 0);

  for (const char* name : {"missing.xml", ""}) {
    EXPECT_FALSE(doc.load(file(name).wstring())) << name;  // "" names the folder itself
    EXPECT_FALSE(doc.parseErrorReason().empty());
    // Nothing was parsed, so there is no position to report and the line goes back to 0 from the 3
    // of the earlier failure.
    EXPECT_EQ(doc.parseErrorLine(), 0);
  }
  // Opening for writing cuts the file to nothing. An empty file has no document element and so is
  // not XML.
  write(path, "");
  EXPECT_FALSE(doc.load(path.wstring()));
  EXPECT_FALSE(doc.loadXml(L"<A><B></A>"));
  EXPECT_FALSE(doc.parseErrorReason().empty());
  // A successful load clears the code and reason the failures before it left behind.
  ASSERT_TRUE(doc.loadXml(L"<A/>"));
  EXPECT_EQ(doc.parseErrorCode(), 0);
  EXPECT_TRUE(doc.parseErrorReason().empty());
}

// The path mixes forward slashes from the folder with backslashes, and save and load must resolve
// it to the same file. "sub" is made first because a save does not create folders.
TEST_F(ComXmlFiles, PathsWithBackslashesLoadAsTheSaveWritesThem) {
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<Catalog id=\"b\"/>"));
  fs::create_directories(folder / "sub");
  const std::wstring path = folder.wstring() + L"\\sub\\catalog.xml";
  ASSERT_TRUE(doc.save(path));
  ComXmlDocument loaded;
  ASSERT_TRUE(loaded.load(path));
  EXPECT_EQ(loaded.documentElement().getAttribute(L"id"), L"b");
}

TEST_F(ComXmlFiles, LoadCounterCountsLoadsFromFiles) {
  fs::path path = file("count.xml");
  write(path, "<A/>");
  // The counter is shared by all documents of the process, so only the difference is meaningful.
  // It counts attempts: two good loads and one of a missing file make 3, while `loadXml` adds
  // nothing.
  long before = ComXmlDocument::fileLoadCount();
  ComXmlDocument doc;
  EXPECT_TRUE(doc.load(path.wstring()));
  EXPECT_TRUE(doc.load(path.wstring()));
  EXPECT_FALSE(doc.load(file("missing.xml").wstring()));
  EXPECT_TRUE(doc.loadXml(L"<FromText/>"));  // not a file
  EXPECT_EQ(ComXmlDocument::fileLoadCount() - before, 3);
}

// The folder stays writable, so renaming a new file over the old one would succeed despite the
// file's mode. The save therefore has to respect the mode of the target itself, and refuse without
// touching content, mode or folder.
TEST_F(ComXmlFiles, SaveOverReadOnlyFileAnswersFalseAndChangesNothing) {
  fs::path path = file("readonly.xml");
  const std::string original = "<Catalog version=\"1\"/>";
  write(path, original);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ComXmlDocument doc;
  ASSERT_TRUE(doc.load(path.wstring()));
  doc.documentElement().setAttribute(L"version", L"2");
  EXPECT_FALSE(doc.save(path.wstring()));
  EXPECT_EQ(read(path), original);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(entries(), std::vector<std::string>{"readonly.xml"});
  // Group write without owner write is read-only to the owner too.
  ASSERT_EQ(::chmod(path.c_str(), 0464), 0);
  EXPECT_FALSE(doc.save(path.wstring()));
  EXPECT_EQ(read(path), original);
}

// A newly created file gets its mode from the process defaults, so a save that replaces the target
// through a temporary file must carry the old mode over, here 0640.
TEST_F(ComXmlFiles, SaveKeepsPermissionsAndLeavesNoTemporaryFile) {
  fs::path path = file("catalog.xml");
  write(path, "<Old/>");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<New><Part/></New>"));
  ASSERT_TRUE(doc.save(path.wstring()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(entries(), std::vector<std::string>{"catalog.xml"});
  ComXmlDocument again;
  ASSERT_TRUE(again.load(path.wstring()));
  EXPECT_EQ(again.documentElement().nodeName(), L"New");

  // A save that fails after the temporary file exists (the target is a folder) removes it.
  fs::create_directory(file("folder.xml"));
  EXPECT_FALSE(doc.save(file("folder.xml").wstring()));
  EXPECT_TRUE(fs::is_directory(file("folder.xml")));
  EXPECT_EQ(entries(), (std::vector<std::string>{"catalog.xml", "folder.xml"}));
  // A folder that does not exist fails before writing anything.
  EXPECT_FALSE(doc.save(file("nowhere/catalog.xml").wstring()));
  EXPECT_EQ(entries(), (std::vector<std::string>{"catalog.xml", "folder.xml"}));
}

// Renaming over the path as given would put a plain file in the link's place and leave the real
// file old. The link must be followed first, so that it stays a link and its target gets the new
// content.
TEST_F(ComXmlFiles, SaveThroughALinkReplacesTheLinkedFile) {
  fs::path target = file("real.xml");
  write(target, "<Old/>");
  fs::create_symlink(target, file("link.xml"));
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<New/>"));
  ASSERT_TRUE(doc.save(file("link.xml").wstring()));
  EXPECT_TRUE(fs::is_symlink(file("link.xml")));
  EXPECT_NE(read(target).find("<New"), std::string::npos);
  EXPECT_EQ(entries(), (std::vector<std::string>{"link.xml", "real.xml"}));
}

TEST_F(ComXmlFiles, ExternalEntityIsNeverFetchedOrExpanded) {
  fs::path secret = file("secret.txt");
  write(secret, "TOP-SECRET-CONTENT");
  fs::path path = file("entity.xml");
  // The same file is named by a general entity, used in element text and in an attribute, and by a
  // parameter entity used inside the DOCTYPE. Each is a separate way for its content to get in.
  write(path, "<?xml version=\"1.0\"?>\n<!DOCTYPE Catalog [\n  <!ENTITY xxe SYSTEM \"file://" +
                  secret.string() + "\">\n  <!ENTITY % remote SYSTEM \"file://" + secret.string() +
                  "\">\n  %remote;\n]>\n<Catalog><Desc>&xxe;</Desc><Part name=\"&xxe;\"/></Catalog>\n");
  // Both settings of the switches are tried: they are remembered and can be read back, but turning
  // them on must not cause a fetch.
  for (bool switches : {true, false}) {
    ComXmlDocument doc;
    doc.setValidateOnParse(switches);
    doc.setResolveExternals(switches);
    EXPECT_EQ(doc.validateOnParse(), switches);
    EXPECT_EQ(doc.resolveExternals(), switches);
    ASSERT_TRUE(doc.load(path.wstring())) << doc.parseErrorReason();
    EXPECT_EQ(doc.selectSingleNode(L"//Desc").text().find(L"TOP-SECRET"), std::wstring::npos);
    EXPECT_EQ(doc.selectSingleNode(L"//Part").getAttribute(L"name")->find(L"TOP-SECRET"),
              std::wstring::npos);
    EXPECT_EQ(doc.xml().find(L"TOP-SECRET"), std::wstring::npos);
    // The declaration is kept as written and saved back unchanged.
    ASSERT_TRUE(doc.save(file("copy.xml").wstring()));
    std::string copy = read(file("copy.xml"));
    EXPECT_EQ(copy.find("TOP-SECRET"), std::string::npos);
    EXPECT_NE(copy.find("<!DOCTYPE Catalog"), std::string::npos);
  }
}

// By default the padding of "B" is trimmed and the blank text around it is no child, which leaves
// one child. With the option set before the load there are three: blank text, "B" and blank text,
// and saving writes the original layout back.
TEST_F(ComXmlFiles, WhiteSpaceIsTrimmedOrKeptByTheDocumentOption) {
  fs::path path = file("space.xml");
  write(path, "<A>\n  <B>  padded  </B>\n</A>");
  ComXmlDocument trimmed;
  ASSERT_TRUE(trimmed.load(path.wstring()));
  EXPECT_EQ(trimmed.selectSingleNode(L"//B").text(), L"padded");
  EXPECT_EQ(trimmed.documentElement().childNodes().length(), 1);

  ComXmlDocument kept;
  kept.setPreserveWhiteSpace(true);
  EXPECT_TRUE(kept.preserveWhiteSpace());
  ASSERT_TRUE(kept.load(path.wstring()));
  EXPECT_EQ(kept.selectSingleNode(L"//B").text(), L"  padded  ");
  EXPECT_EQ(kept.documentElement().childNodes().length(), 3);
  ASSERT_TRUE(kept.save(file("space2.xml").wstring()));
  EXPECT_NE(read(file("space2.xml")).find("<A>\n  <B>  padded  </B>\n</A>"), std::string::npos);
}

TEST_F(ComXmlFiles, HandlesSurviveReloadingTheirDocument) {
  ComXmlDocument doc;
  ASSERT_TRUE(doc.loadXml(L"<A><B>old</B></A>"));
  ComXmlNode b = doc.selectSingleNode(L"//B");
  ASSERT_TRUE(doc.loadXml(L"<C/>"));
  EXPECT_EQ(b.text(), L"old");  // the old node lives on outside the tree
  // The old "B" still has its parent "A", but "A" no longer belongs to the document, so the chain
  // ends there.
  EXPECT_TRUE(b.parent().parent().isNull());
  EXPECT_EQ(doc.documentElement().nodeName(), L"C");
  EXPECT_EQ(doc.selectNodes(L"//B").length(), 0);
}
