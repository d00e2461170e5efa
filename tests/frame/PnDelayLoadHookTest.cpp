// PnDelayLoadHookTest.cpp — the fallback library of a solid-modeler library that failed to load.
#include <gtest/gtest.h>

#include "frame/PnDelayLoadHook.h"
#include "frame/PnNetworkModule.h"
#include "win/WinDelayLoad.h"

// Exercises what happens when a delay-loaded library fails to load, in three steps: the name
// mapping alone, the hook called directly with hand-made notifications and records, and the hook's
// registration with the module folder it searches.
TEST(PnDelayLoadHook, FallbackNamesTheOtherVariantOfASolidModelerLibrary) {
  // The folder and extension are cut off, a final A becomes B and a final letter other than A
  // becomes A, then .dll is added: bin/GSK_FooX.dll gives GSK_FooA.dll, and the bare GSK gives
  // GSA.dll. The prefix is matched by case and on the file name, not the folder. An empty result
  // means no fallback.
  const struct {
    const wchar_t* failed;
    const wchar_t* fallback;
  } cases[] = {
      {L"GSK_FooA.dll", L"GSK_FooB.dll"},
      {L"GSK_FooX.dll", L"GSK_FooA.dll"},
      {L"GSK_FooB.dll", L"GSK_FooA.dll"},
      {L"GSK_Fooa.dll", L"GSK_FooA.dll"},  // only an upper-case A flips to B
      {L"C:\\Program Files\\Host\\GSK_FooA.dll", L"GSK_FooB.dll"},
      {L"bin/GSK_FooX.dll", L"GSK_FooA.dll"},
      {L"GSK_FooA", L"GSK_FooB.dll"},
      {L"GSKA.dll", L"GSKB.dll"},
      {L"GSK", L"GSA.dll"},
      {L"Other_FooA.dll", L""},
      {L"gsk_FooA.dll", L""},
      {L"C:\\GSK\\Other.dll", L""},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(delayLoadFallbackName(c.failed), c.fallback) << c.failed;
}

TEST(PnDelayLoadHook, ActsOnlyForAFailedLibraryLoadWithARecord) {
  WinDelayLoadInfo solid;
  solid.libraryName = "GSK_NoSuchLibraryA.dll";
  WinDelayLoadInfo other;
  other.libraryName = "OtherLibrary.dll";
  WinDelayLoadInfo empty;
  empty.libraryName = "";
  WinDelayLoadInfo unnamed;
  const struct {
    unsigned notification;
    const WinDelayLoadInfo* info;
  } cases[] = {
      {WinDelayLoad::kFailGetProc, &solid},
      {WinDelayLoad::kPreLoadLibrary, &solid},
      {WinDelayLoad::kStartProcessing, &solid},
      {WinDelayLoad::kFailLoadLibrary, nullptr},
      {WinDelayLoad::kFailLoadLibrary, &other},
      {WinDelayLoad::kFailLoadLibrary, &empty},
      {WinDelayLoad::kFailLoadLibrary, &unnamed},
      // The fallback is looked for in the module's folder only, where it does not exist.
      {WinDelayLoad::kFailLoadLibrary, &solid},
  };
  // The message holds just the notification, so the five kFailLoadLibrary rows print the same
  // number.
  for (const auto& c : cases) EXPECT_EQ(onDelayLoadFailure(c.notification, c.info), nullptr) << c.notification;
}

TEST(PnDelayLoadHook, IsInstalledAtAttach) {
  EXPECT_EQ(winDelayLoadFailureHook(), &onDelayLoadFailure);
  EXPECT_FALSE(pnModuleFolder().empty());
}
