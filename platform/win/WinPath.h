// WinPath.h — Windows-style path text on Linux: splitting, joining, roots and containment.
#pragma once
#include <string>
#include <string_view>

// Paths are wide strings that may use "\" or "/" (both separate on input). Helpers that
// produce a path for display keep the caller's separator: the first one found in the input,
// or "\" when it has none. winPathToNative gives the form to hand to the Linux file system.
//
// Roots: "\" or "/" (rooted), "C:" and "C:\" (drive), "\\server\share" (UNC). A drive letter
// means nothing on Linux: natively "C:\x" opens "C:/x" below the working folder, and a UNC
// path becomes "//server/share/...".

bool winPathIsSeparator(wchar_t c);

std::wstring winPathJoin(std::wstring_view folder, std::wstring_view name);
// folder: the text before the last separator ("C:\" and "\" stay whole roots); name: after it.
void winPathSplit(std::wstring_view path, std::wstring& folder, std::wstring& name);
std::wstring winPathFolder(std::wstring_view path);
std::wstring winPathName(std::wstring_view path);
// From the last dot of the name on, dot included ("a\b.c.xml" -> ".xml"); empty when the
// name has no dot. As on Windows, a leading dot counts: ".cfg" -> ".cfg"; "." and ".." have none.
std::wstring winPathExtension(std::wstring_view path);
std::wstring winPathRemoveExtension(std::wstring_view path);

// Relative: no root at all. "C:x", "C:\x", "\x", "/x" and "\\srv\share" are not relative.
bool winPathIsRelative(std::wstring_view path);
bool winPathHasDrive(std::wstring_view path);
bool winPathIsUnc(std::wstring_view path);
// A drive with its separator ("C:\...") or a UNC path: a location independent of any
// current folder or drive.
bool winPathIsDriveQualified(std::wstring_view path);

// Resolves "." and "..", folds repeated separators, writes the caller's separator. ".." never
// climbs above a root; leading ".." of a relative path stay. An empty result is ".".
std::wstring winPathLexicallyNormal(std::wstring_view path);
// A relative path is taken from the current working folder; the result is lexically normal.
std::wstring winPathMakeAbsolute(std::wstring_view path);
// The UTF-8 text with every "\" turned into "/", for opening on Linux.
std::string winPathToNative(std::wstring_view path);
// The same with "/" separators, as wide text.
std::wstring winPathWithSlashes(std::wstring_view path);

// Equal without case after lexical normalising, whatever the separators; a trailing
// separator does not count.
bool winPathEqualNoCase(std::wstring_view a, std::wstring_view b);

// Absolute, lexically normal, "/" separators, and links of the part that exists resolved
// through the real file system (drive and UNC paths are resolved lexically only).
std::wstring winPathCanonical(std::wstring_view path);
// True when `path` lies strictly below `folder`, both canonical. Compares with case: the
// Linux file system tells case apart, so a case-blind test would let "/Content/x" pass as
// inside "/content".
bool winPathIsInside(std::wstring_view path, std::wstring_view folder);
// The same against a folder given in its canonical form already (winPathCanonical), for
// callers that test many paths against one folder.
bool winPathIsInsideCanonical(std::wstring_view path, std::wstring_view canonicalFolder);
