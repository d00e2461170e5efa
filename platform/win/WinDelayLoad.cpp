// WinDelayLoad.cpp — the process's delay-load failure hook and folder-bound library loads.
#include "win/WinDelayLoad.h"

#include <dlfcn.h>

#include <filesystem>

#include "win/WinPath.h"

namespace {

// Keeps the process's one failure hook, swapped without a lock, and separately loads libraries
// from a given folder by full path.
WinDelayLoadHook g_failureHook = nullptr;

}  // namespace

WinDelayLoadHook winSetDelayLoadFailureHook(WinDelayLoadHook hook) {
  WinDelayLoadHook old = g_failureHook;
  g_failureHook = hook;
  return old;
}

WinDelayLoadHook winDelayLoadFailureHook() { return g_failureHook; }

void* winLoadLibraryFromFolder(std::wstring_view folder, std::wstring_view fileName) {
  if (fileName.empty() || winPathName(fileName) != fileName) return nullptr;
  const std::filesystem::path dir(winPathToNative(folder));
  if (!dir.is_absolute()) return nullptr;
  const std::filesystem::path full = dir / winPathToNative(fileName);
  // RTLD_NOW makes unresolved functions fail here, as null, rather than at their first call.
  return ::dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
}
