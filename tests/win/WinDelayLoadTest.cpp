// WinDelayLoadTest.cpp — the delay-load hook slot and folder-bound library loads.
#include <gtest/gtest.h>

#include "win/WinDelayLoad.h"

namespace {

void* testHook(unsigned, const WinDelayLoadInfo*) { return nullptr; }

}  // namespace

TEST(WinDelayLoad, OneHookPerProcessAndInstallingAnswersThePrevious) {
  const WinDelayLoadHook before = winSetDelayLoadFailureHook(&testHook);
  EXPECT_EQ(winDelayLoadFailureHook(), &testHook);
  EXPECT_EQ(winSetDelayLoadFailureHook(before), &testHook);
  EXPECT_EQ(winDelayLoadFailureHook(), before);
}

TEST(WinDelayLoad, LoadsFromAFolderOnlyByAbsolutePathAndBareName) {
  // A relative folder or a name with its own folder would reach beyond the given folder.
  EXPECT_EQ(winLoadLibraryFromFolder(L"relative/folder", L"libm.so.6"), nullptr);
  EXPECT_EQ(winLoadLibraryFromFolder(L"/usr/lib", L"../lib/libm.so.6"), nullptr);
  EXPECT_EQ(winLoadLibraryFromFolder(L"/usr/lib", L""), nullptr);
  EXPECT_EQ(winLoadLibraryFromFolder(L"/nonexistent", L"GSK_FooB.dll"), nullptr);
}
