// Helper programs started from an argument vector: arguments reach the child as they stand.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "ScratchFolder.h"
#include "win/WinProcess.h"

namespace {

// Starts real system programs and checks what the child received and when it counts as ended. A
// positive process id means the program started; the id then serves for polling and for waiting
// with a time limit.
TEST(WinProcess, ArgumentsWithQuotesBlanksAndSemicolonsReachTheChildUnchanged) {
  ScratchFolder folder;
  const std::string name = "a \"b\" c'; touch x";
  const pid_t pid = WinProcess::spawn("/usr/bin/touch", {name}, folder.path().string());
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(WinProcess::waitEnded(pid, std::chrono::seconds(10)));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / name));
  // A file named x would mean that the name had been split at its blanks or read as a command
  // line.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "x"));
  EXPECT_TRUE(WinProcess::hasEnded(pid)) << "stays ended once collected";
}

TEST(WinProcess, AProgramThatCannotStartGivesNoProcessAndARunningOneHasNotEnded) {
  ScratchFolder folder;
  // A missing program or working folder is reported by spawn itself as 0, so there is no child to
  // wait for.
  EXPECT_EQ(WinProcess::spawn(folder.native("missing"), {}, ""), 0);
  EXPECT_EQ(WinProcess::spawn("/usr/bin/true", {}, folder.native("no-such-folder")), 0);
  const pid_t pid = WinProcess::spawn("/usr/bin/sleep", {"5"}, "");
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(WinProcess::hasEnded(pid));
  // The child sleeps far longer than 20 ms, so the wait must run out and report false.
  EXPECT_FALSE(WinProcess::waitEnded(pid, std::chrono::milliseconds(20)));
  ::kill(pid, SIGTERM);
  EXPECT_TRUE(WinProcess::waitEnded(pid, std::chrono::seconds(5)));
}

}  // namespace
