// PnDelayLoadHook.cpp — the fallback name of a solid-modeler library, and the hook loading it.
#include "frame/PnDelayLoadHook.h"

#include "frame/PnNetworkModule.h"
#include "win/WinPath.h"
#include "win/WinText.h"

// Answers a failed library load with one try at the sibling variant: the hook checks the
// notification, derives the other name and loads that from the module's folder. "GSKxA.dll" gives
// "GSKxB.dll", for example.
std::wstring delayLoadFallbackName(std::wstring_view failedLibrary) {
  const std::wstring name = winPathName(failedLibrary);
  // The prefix match is case-sensitive; it also leaves the stem at least "GSK", so back() and
  // pop_back() have a letter to work on.
  if (name.empty() || name.compare(0, 3, L"GSK") != 0) return std::wstring();
  std::wstring stem = winPathRemoveExtension(name);
  const wchar_t last = stem.back();
  stem.pop_back();
  return stem + (last == L'A' ? L"B" : L"A") + L".dll";
}

void* onDelayLoadFailure(unsigned notification, const WinDelayLoadInfo* info) {
  if (notification != WinDelayLoad::kFailLoadLibrary || info == nullptr || info->libraryName == nullptr)
    return nullptr;
  const std::wstring fallback = delayLoadFallbackName(winFromUtf8(info->libraryName));
  if (fallback.empty()) return nullptr;
  const std::wstring folder = pnModuleFolder();
  if (folder.empty()) return nullptr;
  return winLoadLibraryFromFolder(folder, fallback);
}
