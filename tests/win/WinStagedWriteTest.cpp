// The staged writer: the target keeps its old bytes until finish, failures leave nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

#include "WinFileTestSupport.h"
#include "win/WinFile.h"
#include "win/WinStagedWrite.h"

namespace {

// Each test gets its own scratch folder, so a complete listing of it shows any temporary file the
// writer forgot.
class WinStagedWriteTest : public ::testing::Test {
protected:
  std::vector<std::wstring> everything() const { return folderEntries(folder); }

  ScratchFolder folder;
};

}  // namespace

TEST_F(WinStagedWriteTest, TargetChangesOnlyAtFinishAndKeepsItsMode) {
  folder.writeText("cat.bak", "old");
  // A mode unlike the usual defaults shows whether the replacement file takes over the mode of the
  // old one.
  ASSERT_EQ(::chmod(folder.native("cat.bak").c_str(), 0640), 0);
  WinStagedWrite write;
  ASSERT_EQ(write.start(folder.wide("cat.bak"), "new bytes"), Win::eSuccess);
  EXPECT_EQ(folder.readText("cat.bak"), "old");
  // The refused second start must not disturb the first: finish still delivers "new bytes".
  EXPECT_EQ(write.start(folder.wide("cat.bak"), "again"), Win::eWriteFault) << "one write per object";
  EXPECT_EQ(write.finish(), Win::eSuccess);
  EXPECT_EQ(folder.readText("cat.bak"), "new bytes");
  EXPECT_EQ(folder.mode("cat.bak"), 0640u);
  EXPECT_EQ(everything(), std::vector<std::wstring>{L"cat.bak"});
}

TEST_F(WinStagedWriteTest, FailuresAndAbandonedWritesLeaveTheOldFileAlone) {
  struct Case {
    std::optional<WinWriteStage> failing;  // none: the write is never finished
    Win::Status started;
    Win::Status finished;
  };
  // The first three stages fail inside start, and finish then repeats the failure. Renaming
  // belongs to finish, so there start still succeeds.
  const Case cases[] = {
      {WinWriteStage::eCreateTemp, Win::eWriteFault, Win::eWriteFault},
      {WinWriteStage::eWrite, Win::eWriteFault, Win::eWriteFault},
      {WinWriteStage::eSync, Win::eWriteFault, Win::eWriteFault},
      {WinWriteStage::eRename, Win::eSuccess, Win::eWriteFault},
      {std::nullopt, Win::eSuccess, Win::eSuccess},
  };
  folder.writeText("cat.bak", "old");
  for (const Case& c : cases) {
    const int stage = c.failing ? static_cast<int>(*c.failing) : -1;
    // Returning true makes the named stage fail. The scope outlives the writer below, so the hook
    // is still installed while the writer cleans up.
    HookScope scope([&c](WinWriteStage at, std::wstring_view) { return c.failing && at == *c.failing; });
    {
      // The writer is destroyed before the checks, because an abandoned write removes its
      // temporary file only then.
      WinStagedWrite write;
      EXPECT_EQ(write.start(folder.wide("cat.bak"), "new"), c.started) << stage;
      if (c.failing) {
        EXPECT_EQ(write.finish(), c.finished) << stage;
      }
    }
    EXPECT_EQ(folder.readText("cat.bak"), "old") << stage;
    EXPECT_EQ(everything(), std::vector<std::wstring>{L"cat.bak"}) << "no temporary left, stage " << stage;
  }
  // A target that became read-only while the bytes were synced is not replaced.
  WinStagedWrite write;
  ASSERT_EQ(write.start(folder.wide("cat.bak"), "new"), Win::eSuccess);
  // The change comes after start has succeeded, so finish must look at the target again before
  // replacing it.
  ASSERT_EQ(::chmod(folder.native("cat.bak").c_str(), 0444), 0);
  EXPECT_EQ(write.finish(), Win::eAccessDenied);
  EXPECT_EQ(folder.readText("cat.bak"), "old");
  EXPECT_EQ(everything(), std::vector<std::wstring>{L"cat.bak"});
  WinStagedWrite refused;
  EXPECT_EQ(refused.start(folder.wide("cat.bak"), "new"), Win::eAccessDenied);
  // After a refused start, finish returns the same status, so a caller who checks only finish
  // still learns the reason.
  EXPECT_EQ(refused.finish(), Win::eAccessDenied);
}
