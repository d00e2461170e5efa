// The content tool bridge: request texts, answers into bodies and points, the cache, and refused peers and files.
#include <gtest/gtest.h>

#include <csignal>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "catalog/PnDataField.h"
#include "catalog/PnDataRecord.h"
#include "ev/EvOpenScope.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxHostContentSetup.h"
#include "parts/PnPartDataIds.h"
#include "partslist/PnContentToolClient.h"
#include "pnv/PnvUserEvents.h"
#include "solid/GkiBrepFile.h"
#include "win/WinRegistry.h"
#include "win/WinRegistryStore.h"
#include "win/WinText.h"

namespace {

// Builds one numbered model parameter. The index decides its place in the request, the code is the
// name written there, and the units are empty unless given. The field is allocated for a
// PnDataRecord to take through appendField.
PnDataField* distance(int index, const wchar_t* code, double value, const wchar_t* units = L"") {
  auto* field = new PnDataField;
  field->getHeader()->setContextId(PnContextId::eModelDistanceParameter);
  field->getHeader()->setIndex(index);
  field->getHeader()->setCode(code);
  field->getHeader()->setUnits(units);
  field->getHeader()->setDataType(PnDataType::eDouble);
  field->setDoubleValue(value);
  return field;
}

// The temporary stream is closed at the end of the statement, so the file is complete before the
// next line starts or asks the tool. Truncating lets a test replace an earlier answer by writing
// the same file again.
void write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(ContentToolRequest, OneParameterHasNoUnitTwoTakeTheFirstsAndGapsAreSkipped) {
  struct Case {
    const char* what;
    std::vector<PnDataField*> fields;
    const wchar_t* request;
  };
  // Parameters are written by index, not in the order appended: B is added first but follows A.
  // The unit is that of index 1 and appears only when the highest index is above 1, so a lone A in
  // mm has none, and B at index 2 without an index 1 has none either. Values are not converted
  // between units; each has six decimals and a trailing space.
  const Case cases[] = {
      {"one parameter", {distance(1, L"A", 1.5, L"mm")}, L"GUID:Box;PARAMS:A=1.500000 "},
      {"two parameters", {distance(2, L"B", 2.0, L"cm"), distance(1, L"A", 1.0, L"mm")},
       L"GUID:Box;UNIT:mm;PARAMS:A=1.000000 B=2.000000 "},
      {"a gap", {distance(1, L"A", 1.0, L"m"), distance(3, L"C", 3.0)}, L"GUID:Box;UNIT:m;PARAMS:A=1.000000 C=3.000000 "},
      {"highest 2 without index 1", {distance(2, L"B", 2.0, L"cm")}, L"GUID:Box;PARAMS:B=2.000000 "},
      {"none", {}, L"GUID:Box;PARAMS:"},
  };
  for (const Case& c : cases) {
    // The fields are allocated once in the table above, and each is appended to exactly one row.
    PnDataRecord row;
    for (PnDataField* f : c.fields) row.appendField(f);
    EXPECT_EQ(PnContentToolClient::buildRequest(&row, L"Box"), c.request) << c.what;
  }
}

// A valid line is a known kind, one colon and exactly three numbers. The letters add up as flags:
// M gives 1, RC gives 6 and MRC gives 7. Coordinates are multiplied by the scale, so with 2.0 the
// point 1;2;3 becomes (2, 4, 6). Six of the nine lines break a rule and vanish without disturbing
// the order of the others.
TEST(ContentToolRequest, PointLinesGiveKindFlagsAndScaledPointsAndMalformedLinesAreSkipped) {
  PnContentToolClient::ConnectionPoints points;
  PnContentToolClient::readPoints({L"RC:1;2;3", L"MRC:0.5;x;-1", L"X:1;2;3", L"R:1;2", L"M:1;2;3;4", L"R1;2;3",
                                   L"C:1;2;3:4", L"", L"M:4;5;6"},
                                  2.0, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].id, 6u);
  EXPECT_TRUE(points[0].point.isEqualTo(OxGePoint3d(2, 4, 6)));
  EXPECT_EQ(points[1].id, 7u);
  EXPECT_TRUE(points[1].point.isEqualTo(OxGePoint3d(1, 0, -2))) << "text that is no number reads as 0";
  EXPECT_EQ(points[2].id, 1u);
}

// A client of its own per test, starting the given tool program with a content folder
// of descriptions (or of chosen answers).
class ContentTool : public ::testing::Test {
protected:
  // Process id and test name keep tests that run at the same time out of each other's folders. The
  // folder is emptied first because an aborted run with the same id may have left files behind.
  void SetUp() override {
    content = std::filesystem::temp_directory_path() /
              ("pn_content_tool_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content);
    client = std::make_unique<PnContentToolClient>();
    client->setToolPath(PN_CONTENT_TOOL);
    client->setContentFolder(winFromUtf8(content.string()));
    client->setConnectInterval(std::chrono::milliseconds(250));  // a loaded machine starts the tool slowly
    client->setAnswerLimit(std::chrono::seconds(30));
    // User events are kept for the whole process, so those of an earlier test would otherwise be
    // counted here.
    PnvUserEvents::clear();
    // W = 100 is the size the descriptions refer to. It has no unit, which makes the scale of the
    // connection points 1.
    row.appendField(distance(1, L"W", 100.0));
  }
  // The client goes first, so that it no longer uses the content folder when the folder is
  // deleted.
  void TearDown() override {
    client.reset();
    std::filesystem::remove_all(content);
  }
  // Returns 0 on success and a status otherwise. All requests share the fixture's row, so a test
  // changes what is asked by adding a field or using another name.
  int request(OxDbDatabase& database, const std::wstring& name, OxDbObjectId& blockId,
              PnContentToolClient::ConnectionPoints& points) {
    return client->requestBody(&database, &row, name, blockId, points);
  }
  std::vector<std::filesystem::path> runtimeEntries() {
    std::vector<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::directory_iterator(client->getRuntimeFolder())) entries.push_back(entry);
    return entries;
  }

  std::filesystem::path content;
  std::unique_ptr<PnContentToolClient> client;
  PnDataRecord row;
  OxDbDatabase db;
};

TEST_F(ContentTool, TwoSolidsAreUnitedScaledIntoTheDrawingAndTheirFileIsRemoved) {
  // Two boxes of 1 m (100 cm, the tool's unit) overlapping by half, and two points.
  write(content / "Box.pngc",
        "# two boxes\nbox 0 0 0 W W W\nbox 50 0 0 W W W\npoint RC 1 2 3\npoint X 1 2 3\npoint M 0 0 W\n");
  OxDbObjectId blockId;
  PnContentToolClient::ConnectionPoints points;
  ASSERT_EQ(request(db, L"Box", blockId, points), 0);
  ASSERT_FALSE(blockId.isNull());
  {
    EvReadScope<OxDbBlockTableRecord> block(blockId);
    ASSERT_TRUE(block.isOpen());
    const std::vector<OxDbObjectId> ids = block->entityIds();
    ASSERT_EQ(ids.size(), 1u);
    EvReadScope<OxDb3dSolid> solid(ids[0]);
    EXPECT_EQ(solid->body().solidCount(), 1);
    // The boxes span 0 to 100 and 50 to 150 cm along x, which unites to 1.5 m by 1 m by 1 m, or
    // 1.5 cubic metres. Two separate solids would add up to 2, and an unscaled body would be a
    // million times larger.
    EXPECT_NEAR(solid->body().volume(), 1.5, 1e-6);
  }
  // The X line is no known kind, so two of the three points remain.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].id, 6u);
  EXPECT_TRUE(points[0].point.isEqualTo(OxGePoint3d(1, 2, 3))) << "the row's unitless parameter: scale 1";
  EXPECT_EQ(points[1].id, 1u);
  // The body file is only needed until it has been read into the drawing; one left behind for each
  // request would fill the runtime folder.
  for (const auto& entry : runtimeEntries()) EXPECT_NE(entry.extension(), ".brep") << entry;
  EXPECT_EQ(client->getRequestCount(), 1);
}

TEST_F(ContentTool, ARepeatInTheSameDrawingIsCachedAndAClosedDrawingsEntriesGo) {
  write(content / "Box.pngc", "box 0 0 0 W W W\npoint C 0 0 0\n");
  OxDbObjectId first;
  OxDbObjectId again;
  PnContentToolClient::ConnectionPoints points;
  ASSERT_EQ(request(db, L"Box", first, points), 0);
  // The points vector still holds the point of the first call. A size of 1 afterwards shows that a
  // cached answer replaces the content and does not append to it.
  ASSERT_EQ(request(db, L"Box", again, points), 0);
  EXPECT_EQ(first, again);
  EXPECT_EQ(points.size(), 1u) << "the cached points";
  EXPECT_EQ(client->getRequestCount(), 1);
  {
    auto other = std::make_unique<OxDbDatabase>();
    OxDbObjectId otherId;
    ASSERT_EQ(request(*other, L"Box", otherId, points), 0);
    EXPECT_EQ(client->getRequestCount(), 2) << "another drawing builds its own";
    EXPECT_TRUE(client->hasCacheEntry(other.get()));
    // The address is kept only as a key and is not followed after the reset. The entry has to go
    // with its drawing, because a later database could be created at the same address and would be
    // given block ids that are not its own.
    const OxDbDatabase* gone = other.get();
    other.reset();
    EXPECT_FALSE(client->hasCacheEntry(gone));
  }
  // A lost connection: the next exchange starts the tool again.
  client->disconnect();
  // The description does not use H, but the request text now differs from the cached one. The
  // client therefore has to reach the tool again and builds a second block, even though the shape
  // is the same.
  row.appendField(distance(2, L"H", 50.0));
  OxDbObjectId taller;
  ASSERT_EQ(request(db, L"Box", taller, points), 0);
  EXPECT_NE(taller, first);
  EXPECT_EQ(client->getRequestCount(), 3);
}

// A name that climbs out of the content folder ends exactly like a name that does not exist.
TEST_F(ContentTool, AnUnknownPartIsOneUserEventOfSeverityFourAndNoBody) {
  OxDbObjectId blockId;
  PnContentToolClient::ConnectionPoints points;
  for (const wchar_t* name : {L"Missing", L"../Box"}) {
    // Cleared in each round, so that the single event found below belongs to this name.
    PnvUserEvents::clear();
    EXPECT_EQ(request(db, name, blockId, points), Oxad::eNoResult);
    EXPECT_TRUE(blockId.isNull());
    const auto events = PnvUserEvents::events();
    ASSERT_EQ(events.size(), 1u) << winToUtf8(name);
    EXPECT_EQ(events[0].severity, 4);
    EXPECT_NE(events[0].message.find(name), std::wstring::npos);
    EXPECT_NE(events[0].detail.find(winFromUtf8(content.string())), std::wstring::npos);
  }
  // A failing description ("500") is no body and no event.
  write(content / "Bad.pngc", "sphere 1\n");
  // The status is the same as for an unknown part, so only the missing event tells the two apart.
  PnvUserEvents::clear();
  EXPECT_EQ(request(db, L"Bad", blockId, points), Oxad::eNoResult);
  EXPECT_TRUE(PnvUserEvents::events().empty());
}

TEST_F(ContentTool, AToolThatCannotStartGivesNoBody) {
  client->setToolPath((content / "missing-tool").string());
  OxDbObjectId blockId;
  PnContentToolClient::ConnectionPoints points;
  EXPECT_EQ(request(db, L"Box", blockId, points), Oxad::eNoResult);
  // The counter stands for requests sent to a tool, not for calls of requestBody.
  EXPECT_EQ(client->getRequestCount(), 0);
}

// The stand-in peer answers what the test writes.
class ContentToolPeer : public ContentTool {
protected:
  // The base SetUp has to run first: it creates the client and sets the real tool's path, which is
  // then replaced.
  void SetUp() override {
    ContentTool::SetUp();
    client->setToolPath(PN_CONTENT_PEER);
  }
};

// Files in the content folder steer the peer, and answer holds the text it would send. That text
// names a body as a valid answer does, so the refusal comes from who is answering and not from
// what is answered.
TEST_F(ContentToolPeer, APeerThatIsNotTheStartedProcessIsRefused) {
  write(content / "fork", "");
  write(content / "answer", "@DIR@/body.brep");
  OxDbObjectId blockId;
  PnContentToolClient::ConnectionPoints points;
  EXPECT_EQ(request(db, L"Box", blockId, points), Oxad::eNoResult);
  EXPECT_TRUE(blockId.isNull());
  EXPECT_EQ(client->getRequestCount(), 0) << "nothing was sent";
}

TEST_F(ContentToolPeer, AStartedToolThatIsNotThePeerIsStopped) {
  write(content / "fork", "");
  write(content / "linger", "");
  write(content / "answer", "@DIR@/body.brep");
  OxDbObjectId blockId;
  PnContentToolClient::ConnectionPoints points;
  EXPECT_EQ(request(db, L"Box", blockId, points), Oxad::eNoResult);
  EXPECT_EQ(client->getToolPid(), 0);
  // Stays 0 when the pid file is missing or unreadable. The check for a positive id must come
  // before kill, because kill with id 0 addresses the caller's whole process group instead of one
  // process.
  pid_t started = 0;
  std::ifstream(content / "started.pid") >> started;
  ASSERT_GT(started, 0);
  // Stopped and collected: the id names no process of ours any more.
  EXPECT_EQ(::kill(started, 0), -1);
}

TEST_F(ContentToolPeer, AFileOutsideTheFolderALinkAndAnOversizedAnswerAreRefused) {
  // This file lies in the content folder but not in the runtime folder the answers must stay in.
  // Its text is checked at the end to see that it was not touched.
  const std::filesystem::path outside = content / "outside.brep";
  write(outside, "keep");
  // A body the peer puts into the folder before each answer: a plain answer naming it
  // gives a body.
  ASSERT_TRUE(GkiBrepFile::writeSolids((content / "body").string(), {GkiBody::box(0, 0, 0, 1, 1, 1)}));
  write(content / "answer", "@DIR@/body.brep\nRC:1;2;3");
  {
    OxDbObjectId blockId;
    PnContentToolClient::ConnectionPoints points;
    // The plain answer must work first, so that the refusals below are due to the changed answers.
    // It uses a name of its own, as a cached body under Box would answer the later requests
    // without asking the peer.
    ASSERT_EQ(request(db, L"Plain", blockId, points), 0);
    EXPECT_EQ(points.size(), 1u);
  }
  struct Case {
    const char* what;
    std::string answer;
    bool link;
  };
  // Each case breaks one rule: a path elsewhere, a path leaving the folder through its parent, a
  // link inside that leads outside, a valid path followed by 1100 more characters, and no path at
  // all. A refused answer must give no points either, even where its point line is valid.
  const Case cases[] = {
      {"outside", outside.string() + "\nRC:1;2;3", false},
      {"climbing out", "@DIR@/../" + outside.filename().string(), false},
      {"a link inside", "@DIR@/link.brep", true},
      {"oversized", "@DIR@/body.brep\n" + std::string(1100, 'x'), false},
      {"empty path", "\nRC:1;2;3", false},
  };
  for (const Case& c : cases) {
    write(content / "answer", c.answer);
    if (c.link)
      write(content / "symlink", outside.string());
    else
      std::filesystem::remove(content / "symlink");
    OxDbObjectId blockId;
    PnContentToolClient::ConnectionPoints points;
    EXPECT_EQ(request(db, L"Box", blockId, points), Oxad::eNoResult) << c.what;
    EXPECT_TRUE(blockId.isNull()) << c.what;
    EXPECT_TRUE(points.empty()) << c.what;
    EXPECT_TRUE(std::filesystem::exists(outside)) << c.what;
  }
  // The first byte is still that of "keep", so the file was neither emptied nor overwritten. Its
  // existence alone would not show that.
  EXPECT_EQ(std::ifstream(outside).rdbuf()->sgetc(), 'k');
}

}  // namespace

namespace {

// A registry value's text under a hive and key path, or the value removed for null.
void setRegistryText(WinHKey hive, const std::wstring& keyPath, const wchar_t* name, const wchar_t* text) {
  WinHKey key = kWinHKeyNull;
  // ASSERT macros need a function returning void and leave only this function, so the calling test
  // goes on after a failure here.
  ASSERT_EQ(winRegCreateKeyEx(hive, keyPath, WinReg::kKeyAllAccess, &key), Win::eSuccess);
  if (text != nullptr)
    ASSERT_EQ(winRegSetStringValue(key, name, text), Win::eSuccess);
  else
    winRegDeleteValue(key, name);
  winRegCloseKey(key);
}

// Sets up four candidate folders, of which bare alone lacks ContentLibrary/Templates. That lets a
// test tell a folder that exists from one that really holds content.
class ContentFolder : public ::testing::Test {
protected:
  void SetUp() override {
    base = std::filesystem::temp_directory_path() / ("pn_content_folder_" + std::to_string(::getpid()));
    for (const char* name : {"machine", "root", "users", "bare"}) {
      std::filesystem::create_directories(base / name);
      if (std::string(name) != "bare") std::filesystem::create_directories(base / name / "ContentLibrary" / "Templates");
    }
    WinRegistryStore::resetProcess();
  }
  void TearDown() override {
    // Root folder and registry are shared by the whole process, so they are put back for later
    // tests. The default preferences are installed after the reset, which would otherwise wipe
    // them again.
    oxdbHostApplicationServices()->setRootFolder(L"");
    WinRegistryStore::resetProcess();
    OxHostContentSetup::installPreferences(OxHostContentSetup::defaultContentFolder());
    std::filesystem::remove_all(base);
  }
  std::wstring folder(const char* name) const { return winFromUtf8((base / name).string()); }
  static std::wstring templates(const std::wstring& folder) { return folder + L"/ContentLibrary/Templates"; }
  // A new client for each call, so the folder is looked up from the current settings and nothing
  // is carried over from an earlier lookup.
  static std::wstring found() { return std::wstring(PnContentToolClient().getContentFolder().c_str()); }

  std::filesystem::path base;
  const std::wstring machineKey = oxdbHostApplicationServices()->getMachineRegistryProductRootKey();
  const std::wstring userKey = oxdbHostApplicationServices()->getUserRegistryProductRootKey();
};

}  // namespace

TEST_F(ContentFolder, TheMachinesContentFolderThenTheHostsRootFolderThenTheFolderOfAllUsers) {
  // All three sources are set to usable folders at once. The order then shows by spoiling the
  // leading one step by step and watching the next take over.
  setRegistryText(kWinHKeyLocalMachine, machineKey, OxHostContentSetup::kContentDirValue, folder("machine").c_str());
  setRegistryText(kWinHKeyCurrentUser, userKey, OxHostContentSetup::kAllUsersFolderValue, folder("users").c_str());
  oxdbHostApplicationServices()->setRootFolder(folder("root"));
  EXPECT_EQ(found(), templates(folder("machine")));
  // A machine folder that does not exist: the host's root folder.
  setRegistryText(kWinHKeyLocalMachine, machineKey, OxHostContentSetup::kContentDirValue,
                  (folder("machine") + L"/gone").c_str());
  EXPECT_EQ(found(), templates(folder("root")));
  // A root folder without templates: the folder of all users, with or without its slash.
  oxdbHostApplicationServices()->setRootFolder(folder("bare"));
  EXPECT_EQ(found(), templates(folder("users")));
  setRegistryText(kWinHKeyCurrentUser, userKey, OxHostContentSetup::kAllUsersFolderValue,
                  (folder("users") + L"/").c_str());
  EXPECT_EQ(found(), templates(folder("users")));
  // Nothing with templates: no folder.
  setRegistryText(kWinHKeyCurrentUser, userKey, OxHostContentSetup::kAllUsersFolderValue, nullptr);
  EXPECT_EQ(found(), L"");
  // A folder set on the client wins.
  PnContentToolClient client;
  client.setContentFolder(L"/chosen");
  // The chosen folder is returned as given, without ContentLibrary/Templates added to it as for
  // the folders that are looked up.
  EXPECT_EQ(std::wstring(client.getContentFolder().c_str()), L"/chosen");
}

TEST_F(ContentFolder, TheInstallerPointsTheMachineAndAllUsersAtTheContent) {
  // SetUp has emptied the registry and the test sets no value itself, so the folder found can only
  // come from what the installer wrote.
  ASSERT_TRUE(OxHostContentSetup::installPreferences(folder("users")));
  EXPECT_EQ(found(), templates(folder("users")));
}
