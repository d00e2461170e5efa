// WinFileWalk.h — the files of a folder tree, found through folder listings.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Appends the paths (folder joined with the name, in the folder's separator) of the files
// matching `pattern` (winMatchWildcard) in `folder` and in every folder below it: a
// folder's own files in name order first, then its sub-folders in name order, each
// searched the same way. Linked folders are not entered, so a link loop ends the walk.
// Without `withTopFiles` the files directly in `folder` are left out (its sub-folders are
// still searched). The walk keeps its own stack: any depth of folders is fine. False when
// `folder` cannot be read; a sub-folder that cannot be read is skipped. `linkedFiles`, when
// given, is raised by the number of appended paths the listings showed as symbolic links.
bool winFindFilesRecursive(std::wstring_view folder, std::wstring_view pattern, bool withTopFiles,
                           std::vector<std::wstring>& paths, std::size_t* linkedFiles = nullptr);
