// WinDelayLoad.h — the delay-load failure hook and loading a library from a known folder.
#pragma once
#include <string>
#include <string_view>

// When a library that a module links lazily cannot be loaded (or lacks a function), the
// loader calls the installed failure hook with a notification and the failed request;
// a non-null answer is the library (or function) to use instead.
namespace WinDelayLoad {
enum Notification : unsigned {
  kStartProcessing = 0,
  kPreLoadLibrary = 1,
  kPreGetProcAddress = 2,
  kFailLoadLibrary = 3,  // the library did not load
  kFailGetProc = 4,      // a function was not found in it
  kEndProcessing = 5,
};
}  // namespace WinDelayLoad

// The failed request: the library's file name as the module names it (it may hold a
// folder), and for kFailGetProc the function's name.
struct WinDelayLoadInfo {
  const char* libraryName = nullptr;
  const char* procName = nullptr;
};

using WinDelayLoadHook = void* (*)(unsigned notification, const WinDelayLoadInfo* info);

// One hook per process; installing answers the one it replaced.
WinDelayLoadHook winSetDelayLoadFailureHook(WinDelayLoadHook hook);
WinDelayLoadHook winDelayLoadFailureHook();

// Loads the library `fileName` from `folder` by its absolute path, never through the
// search path: null when the folder is not absolute, the name holds a folder part or
// the library does not load.
void* winLoadLibraryFromFolder(std::wstring_view folder, std::wstring_view fileName);
