// A save killed part-way: the drawing still reads, and the next save removes the
// temporary file the killed writer left, and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OxDbTestClasses.h"
#include "ox/OxDb3dSolid.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbUtil.h"
#include "win/WinFile.h"

namespace {

namespace fs = std::filesystem;

Oxad::ErrorStatus saveDrawingWithBoxes(const fs::path& path, int boxes) {
  OxDbDatabase db;
  for (int i = 0; i < boxes; ++i) {
    OxDbObjectId id;
    auto* solid = new OxDb3dSolid;
    solid->setBody(GkiBody::box(2.0 * i, 0, 0, 1, 1, 1));
    if (const Oxad::ErrorStatus es = oxdbAppendToModelSpace(&db, solid, id); es != Oxad::eOk) return es;
  }
  return db.saveAs(path);
}

int solidsIn(const fs::path& path) {
  OxDbDatabase db(false);
  if (db.readVexFile(path) != Oxad::eOk) return -1;
  int count = 0;
  for (const OxDbObjectId& id : db.objectIds())
    if (id.objectClass() == OxDb3dSolid::desc()) ++count;
  return count;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void touch(const fs::path& path) { std::ofstream(path) << "not ours"; }

// A child that stops inside its save once the temporary is written and synced, tells
// the parent, and waits to be killed.
pid_t startSaveThatHangs(const fs::path& path, int ready) {
  const pid_t child = fork();
  if (child != 0) return child;
  winSetWriteFailureHook([ready](WinWriteStage stage, std::wstring_view) {
    if (stage != WinWriteStage::eRename) return false;
    const char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(3);
    for (;;) pause();
  });
  saveDrawingWithBoxes(path, 3);
  _exit(2);
}

// A child that holds a temporary of the drawing's naming locked, as a writer does.
pid_t startLiveWriter(const fs::path& temp, int ready) {
  const pid_t child = fork();
  if (child != 0) return child;
  const int fd = open(temp.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(3);
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(3);
  for (;;) pause();
}

void waitForByte(int fd) {
  char byte = 0;
  ASSERT_EQ(read(fd, &byte, 1), 1);
}

void stop(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

TEST(OxDbSaveInterrupted, NextSaveRemovesTheKilledWritersTemporaryAndNothingElse) {
  TempFolder tmp;
  const fs::path drawing = tmp.file("site.oxd");
  ASSERT_EQ(saveDrawingWithBoxes(drawing, 1), Oxad::eOk);
  // Files the sweep must leave: other names, another drawing's temporary, a temporary
  // of this drawing that a live writer holds.
  const std::vector<std::string> others = {"site.oxd.~keep", "site.oxd.~ABCDEFG", "site.oxd.~ABCDE.bak",
                                           "other.oxd.~ABCDEF", "site.oxd~ABCDEF"};
  for (const std::string& name : others) touch(tmp.file(name));
  int pipes[2];
  ASSERT_EQ(pipe(pipes), 0);
  const pid_t live = startLiveWriter(tmp.file("site.oxd.~LIVE01"), pipes[1]);
  ASSERT_GT(live, 0);
  waitForByte(pipes[0]);

  const pid_t saver = startSaveThatHangs(drawing, pipes[1]);
  ASSERT_GT(saver, 0);
  waitForByte(pipes[0]);
  stop(saver);
  std::vector<std::string> left;
  for (const std::string& name : namesIn(tmp.file("")))
    if (name.rfind("site.oxd.~", 0) == 0 && name.size() == std::string("site.oxd.~XXXXXX").size() &&
        name != "site.oxd.~LIVE01")
      left.push_back(name);
  ASSERT_EQ(left.size(), 1u) << "the killed save leaves its temporary";

  // The rename never happened: the drawing is the one saved before.
  EXPECT_EQ(solidsIn(drawing), 1);
  ASSERT_EQ(saveDrawingWithBoxes(drawing, 2), Oxad::eOk);
  EXPECT_EQ(solidsIn(drawing), 2);

  std::vector<std::string> expected = others;
  expected.push_back("site.oxd");
  expected.push_back("site.oxd.~LIVE01");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(namesIn(tmp.file("")), expected);

  stop(live);
  close(pipes[0]);
  close(pipes[1]);
  // Once its writer is gone, that temporary goes with the next save too.
  ASSERT_EQ(saveDrawingWithBoxes(drawing, 1), Oxad::eOk);
  EXPECT_FALSE(fs::exists(tmp.file("site.oxd.~LIVE01")));
}

}  // namespace
