// PnCatalogWritePath.cpp — refusing catalog writes that would land outside their folder.
#include "catalog/PnCatalogWritePath.h"

#include "catalog/PnCatalogUtils.h"
#include "win/WinPath.h"

namespace {

// Every component between separators must name something: no empty, "." or ".." part.
// The text after the last separator may be empty when `trailingSeparator` allows it.
bool componentsAreNames(const EvRmCString& path, bool trailingSeparator) {
  // For "a\b\" the parts are "a", "b" and an empty last one, which passes only with
  // trailingSeparator.
  std::size_t start = 0;
  for (;;) {
    std::size_t end = start;
    while (end < path.size() && !winPathIsSeparator(path[end])) ++end;
    const std::wstring_view part = std::wstring_view(path).substr(start, end - start);
    const bool last = end == path.size();
    // The test on start ties the allowance to text that really ends in a separator: an empty path
    // is refused either way, and so is an empty part in the middle.
    if (part.empty() && !(last && trailingSeparator && start > 0)) return false;
    if (part == L"." || part == L"..") return false;
    if (last) return true;
    start = end + 1;
  }
}

// The checks of the names alone.
bool resolveNames(const EvRmCString& folder, const EvRmCString& path, bool trailingSeparator, EvRmCString& relative,
                  EvRmCString& full) {
  // Refusing an empty folder here is also what lets base.back() below read a character.
  if (folder.isEmpty() || path.isEmpty()) return false;
  relative = PnCatalogUtils::makeRelativeToFolder(folder, path);
  // A full path outside the folder comes back from makeRelativeToFolder unchanged, so it is still
  // absolute here and refused. The drive test covers forms such as "D:x", which name a drive
  // without being absolute.
  if (!winPathIsRelative(relative) || winPathHasDrive(relative)) return false;
  if (!componentsAreNames(relative, trailingSeparator)) return false;
  EvRmCString base = folder;
  if (!winPathIsSeparator(base.back())) base += L'\\';
  full = base + relative;
  return true;
}

bool resolve(const EvRmCString& folder, const EvRmCString& path, bool trailingSeparator, EvRmCString& relative,
             EvRmCString& full) {
  // The name checks must run first: they fill `full`, which the containment test reads.
  return resolveNames(folder, path, trailingSeparator, relative, full) && winPathIsInside(full, folder);
}

}  // namespace

bool PnCatalogWritePath::resolveFile(const EvRmCString& folder, const EvRmCString& path, EvRmCString& relative,
                                     EvRmCString& full) {
  return resolve(folder, path, false, relative, full);
}

bool PnCatalogWritePath::resolveFileNames(const EvRmCString& folder, const EvRmCString& path, EvRmCString& relative,
                                          EvRmCString& full) {
  return resolveNames(folder, path, false, relative, full);
}

bool PnCatalogWritePath::resolveChapterPath(const EvRmCString& folder, const EvRmCString& path,
                                            EvRmCString& relative) {
  // Needed by resolve but dropped here; the caller gets just the part below the folder.
  EvRmCString full;
  return resolve(folder, path, true, relative, full);
}
