// Drawings of networks damaged in one to nine bytes (checksum recomputed), and the demo's own
// drawings: each reads with a status or as a drawing that every later step a user takes —
// listing, auditing, drawing in plan and in its views, the shell's reports and its info
// command, saving and reopening — handles with a status or a sound result, in bounded time
// and memory, without the round trip changing anything that was read.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HostDrawingWalk.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbDwgFile.h"
#include "ox/OxDbObject.h"
#include "ox/OxEdCommandLine.h"
#include "ox/OxRxClass.h"
#include "support/PnChildProcess.h"
#include "win/WinText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PN_TEST_DATA_DIR) / "damaged-drawings" / "network";

// A private folder, removed with what it holds.
class Scratch {
public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "pn-walk-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
  }
  const fs::path& path() const { return m_path; }

private:
  fs::path m_path;
};

// What each reproducer must give: the read's status, and for one that reads, whether the
// audit must find something.
struct Reproducer {
  const char* file;
  Oxad::ErrorStatus read;
  bool auditFinds;
};

const Reproducer kReproducers[] = {
    {"dwg-handle-seed-wrap.oxd", Oxad::eDwgObjectImproperlyRead, false},
    {"dwg-handle-seed-below.oxd", Oxad::eDwgObjectImproperlyRead, false},
    {"dwg-plan-ring-nan.oxd", Oxad::eDwgObjectImproperlyRead, false},
    {"dwg-ellipse-normal-overflow.oxd", Oxad::eOk, false},
    {"dwg-no-model-space.oxd", Oxad::eOk, true},
    {"dwg-structure-location-huge.oxd", Oxad::eOk, false},
    {"dwg-profile-point-huge.oxd", Oxad::eOk, false},
};

// Each drawing's walk runs in a child of its own, so a crash or a runaway is seen as such:
// it must end within a generous time (the walk does bounded work: a few seconds each under
// the sanitizers) and grow by less than 1 GB.
constexpr auto kTimeLimit = std::chrono::seconds(300);
constexpr long kMemoryLimitKilobytes = 1024L * 1024;

// What a child reports of its walk.
struct Report {
  HostDrawingWalk::Steps steps;
  std::size_t altered = 0;
  char firstAlteration[256] = {};
  long grownKilobytes = 0;
};

// Walks the drawing in a child process; false (with a failure added) when the child did
// not finish cleanly in time.
bool walkInChild(const fs::path& file, Report& report) {
  std::string failure;
  const std::optional<Report> got = pntest::resultOfChild<Report>(
      [&] {
        OxEdCommandLine::setCaptureSink([](const std::wstring&) {});
        Scratch scratch;
        Report out;
        const long before = pntest::maxResidentKilobytes();
        const HostDrawingWalk::Result result = HostDrawingWalk::walk(file, scratch.path());
        out.steps = result.steps;
        out.altered = result.altered.size();
        if (!result.altered.empty())
          std::strncpy(out.firstAlteration, winToUtf8(result.altered.front()).c_str(), sizeof out.firstAlteration - 1);
        out.grownKilobytes = pntest::maxResidentKilobytes() - before;
        return out;
      },
      kTimeLimit, failure);
  if (!got) {
    ADD_FAILURE() << "the walk " << failure;
    return false;
  }
  report = *got;
  return true;
}

// A drawing that read: every step answered, the save and the reopening worked and kept what
// was read, and the drawing saved again after the editing commands.
void expectSoundWalk(const Report& report) {
  const HostDrawingWalk::Steps& s = report.steps;
  EXPECT_GT(s.objects, 0u);
  EXPECT_EQ(s.saved, Oxad::eOk);
  EXPECT_EQ(s.reopened, Oxad::eOk);
  EXPECT_EQ(report.altered, 0u) << report.firstAlteration;
  EXPECT_EQ(s.savedAfterEdits, Oxad::eOk);
  EXPECT_LT(report.grownKilobytes, kMemoryLimitKilobytes);
}

// Runs the shell with its arguments; its exit code (-1 when it did not exit) and output.
int runShell(const std::vector<std::string>& args, std::string& output) {
  std::string command = PN_HOST;
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool mentionsSanitizer(const std::string& output) {
  return output.find("AddressSanitizer") != std::string::npos || output.find("runtime error") != std::string::npos ||
         output.find("LeakSanitizer") != std::string::npos;
}

}  // namespace

TEST(HostDamagedDrawing, EveryReproducerTakesTheWholeUserPathWithStatusesInBoundedMemory) {
  for (const Reproducer& r : kReproducers) {
    SCOPED_TRACE(r.file);
    Report report;
    if (!walkInChild(kData / r.file, report)) continue;
    EXPECT_EQ(report.steps.read, r.read);
    if (r.read != Oxad::eOk) continue;
    expectSoundWalk(report);
    if (r.auditFinds) {
      EXPECT_GT(report.steps.auditErrors, 0);
    }
  }
}

// The drawings with huge coordinates draw their plan and the profile view the shell adds.
TEST(HostDamagedDrawing, DrawingsOfAbsurdExtentStillDrawTheirEntities) {
  for (const char* name : {"dwg-structure-location-huge.oxd", "dwg-profile-point-huge.oxd"}) {
    SCOPED_TRACE(name);
    Report report;
    if (!walkInChild(kData / name, report)) continue;
    EXPECT_GT(report.steps.drawnEntities, 0u);
  }
}

TEST(HostDamagedDrawing, TheShellsInfoListsEveryReproducerOrAnswersAStatus) {
  for (const Reproducer& r : kReproducers) {
    SCOPED_TRACE(r.file);
    std::string output;
    const int code = runShell({"info", (kData / r.file).string()}, output);
    EXPECT_TRUE(code == 0 || code == 1) << output;
    EXPECT_FALSE(mentionsSanitizer(output)) << output;
    if (code == 0) {
      EXPECT_NE(output.find("Objects:"), std::string::npos);
    }
  }
}

// The shell's picture command, where the shell has it (its help lists "draw FILE"): each
// reproducer draws or answers a status, under the sanitizers and within the time limit.
TEST(HostDamagedDrawing, TheShellsDrawCommandAnswersEveryReproducer) {
  std::string help;
  runShell({"--help"}, help);
  if (help.find("draw FILE") == std::string::npos) GTEST_SKIP() << "the shell has no draw command";
  for (const Reproducer& r : kReproducers) {
    SCOPED_TRACE(r.file);
    Scratch out;
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    const int code = runShell({"draw", (kData / r.file).string(), "--out", out.path().string()}, output);
    EXPECT_GE(code, 0) << output;
    EXPECT_FALSE(mentionsSanitizer(output)) << output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, kTimeLimit);
  }
}

// The demo's own drawings, written by the shell in a process of their own.
class HostDemoDrawings : public ::testing::Test {
protected:
  // A death test's child runs this again: it finds the drawings through the environment.
  static void SetUpTestSuite() {
    static constexpr const char* kVariable = "PN_TEST_DEMO_DRAWINGS";
    if (const char* written = std::getenv(kVariable)) {
      s_folder = written;
      return;
    }
    s_scratch = new Scratch;
    s_folder = s_scratch->path();
    std::string output;
    s_demoCode = runShell({"demo", (s_folder / "demo.oxd").string()}, output);
    if (s_demoCode != 0) std::fprintf(stderr, "%s\n", output.c_str());
    ::setenv(kVariable, s_folder.c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete s_scratch;
    s_scratch = nullptr;
  }
  static fs::path drawing(const char* name) { return s_folder / name; }

  static Scratch* s_scratch;
  static fs::path s_folder;
  static int s_demoCode;
};

Scratch* HostDemoDrawings::s_scratch = nullptr;
fs::path HostDemoDrawings::s_folder;
int HostDemoDrawings::s_demoCode = 0;

TEST_F(HostDemoDrawings, TakeTheWholeUserPathUnaltered) {
  ASSERT_EQ(s_demoCode, 0);
  for (const char* name : {"demo.oxd", "sections.oxd"}) {
    SCOPED_TRACE(name);
    Report report;
    if (!walkInChild(drawing(name), report)) continue;
    EXPECT_EQ(report.steps.read, Oxad::eOk);
    expectSoundWalk(report);
    EXPECT_GT(report.steps.drawnEntities, 0u);
    // The demo saves its first drawing before it adds its views.
    if (std::string(name) == "sections.oxd") {
      EXPECT_GT(report.steps.drawnViews, 0u);
    }
  }
}

namespace {

// Reads each drawing and counts the objects that did not open as the class the file names
// for them (a proxy of a class the process has not registered); their class names go to
// standard error.
int objectsNotOfTheirOwnClass(const std::vector<fs::path>& files) {
  int wrong = 0;
  for (const fs::path& file : files) {
    OxDbDwgFile::Info info;
    OxDbDatabase db(false);
    if (OxDbDwgFile::inspectFile(file, info) != Oxad::eOk || db.readVexFile(file) != Oxad::eOk) return 100;
    for (const OxDbDwgFile::RecordInfo& record : info.records) {
      OxDbObjectId id;
      if (db.getOxDbObjectId(id, false, record.handle) != Oxad::eOk || id.stub()->object == nullptr) continue;
      const OxDbObject* object = id.stub()->object;
      const std::wstring& named = info.classes[record.classIndex].className;
      if (!object->isProxy() && named == object->isA()->name()) continue;
      std::fprintf(stderr, "%s\n", winToUtf8(named).c_str());
      ++wrong;
    }
  }
  return wrong;
}

}  // namespace

// The reading happens in a new process that only loaded the module the host's way, so a
// stored class that some other code registers on first use (the hatch, the lightweight
// polyline, the sample line group) shows as a proxy.
TEST_F(HostDemoDrawings, EveryClassTheyHoldOpensAsItselfInAFreshProcess) {
  ASSERT_EQ(s_demoCode, 0);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<fs::path> files = {drawing("demo.oxd"), drawing("sections.oxd")};
  // _exit: the child's result, without the exit handlers of a loaded module.
  EXPECT_EXIT(::_exit(objectsNotOfTheirOwnClass(files)), ::testing::ExitedWithCode(0), "");
}
