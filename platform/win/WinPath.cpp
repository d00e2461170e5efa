// WinPath.cpp — root parsing and lexical path operations.
#include "win/WinPath.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "win/WinText.h"

namespace {

enum class RootKind { eNone, eRooted, eDrive, eUnc };

// The root is always the first `length` characters of the text, and the rest is split into
// components by the callers. hasSeparator stays false for a UNC root, whose kind alone marks it as
// absolute.
struct Root {
  RootKind kind = RootKind::eNone;
  std::size_t length = 0;     // characters of the root in the text
  bool hasSeparator = false;  // "C:\" rather than "C:"
};

bool isLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

// The UNC form is tried first because it also begins with a separator and would otherwise pass as
// rooted. Lengths by example: "\\srv\share\x" gives 11, "\x" gives 1, "C:\x" gives 3, "C:x" gives
// 2 and "x" gives 0.
Root parseRoot(std::wstring_view p) {
  Root r;
  if (p.size() >= 2 && winPathIsSeparator(p[0]) && winPathIsSeparator(p[1]) &&
      (p.size() == 2 || !winPathIsSeparator(p[2]))) {
    // "\\server\share": the server and share names together form the root.
    std::size_t i = 2;
    while (i < p.size() && !winPathIsSeparator(p[i])) ++i;
    // Without a server name, as in "\\" alone, the text falls through and counts as rooted. A
    // server without a share, "\\srv", is still a UNC root.
    if (i > 2) {
      if (i < p.size()) {
        ++i;
        while (i < p.size() && !winPathIsSeparator(p[i])) ++i;
      }
      r.kind = RootKind::eUnc;
      r.length = i;
      return r;
    }
  }
  if (!p.empty() && winPathIsSeparator(p[0])) {
    r.kind = RootKind::eRooted;
    r.length = 1;
    r.hasSeparator = true;
    return r;
  }
  if (p.size() >= 2 && isLetter(p[0]) && p[1] == L':') {
    r.kind = RootKind::eDrive;
    r.hasSeparator = p.size() >= 3 && winPathIsSeparator(p[2]);
    r.length = r.hasSeparator ? 3 : 2;
  }
  return r;
}

wchar_t preferredSeparator(std::wstring_view p, wchar_t fallback = L'\\') {
  for (wchar_t c : p) {
    if (winPathIsSeparator(c)) return c;
  }
  return fallback;
}

// Empty parts are dropped, which is what folds repeated and trailing separators. The parts are
// views into `rest`, so the text behind it must outlive them.
std::vector<std::wstring_view> components(std::wstring_view rest) {
  std::vector<std::wstring_view> parts;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && winPathIsSeparator(rest[i])) ++i;
    const std::size_t start = i;
    while (i < rest.size() && !winPathIsSeparator(rest[i])) ++i;
    if (i > start) parts.push_back(rest.substr(start, i - start));
  }
  return parts;
}

// Works on a stack of kept parts, without touching the file system. "C:\a\..\..\b" becomes "C:\b":
// "a" is pushed and popped, the second ".." is dropped at the root, then "b" is kept. The same
// parts without a root, "a\..\..\b", give "..\b".
std::wstring lexicallyNormal(std::wstring_view path, wchar_t sep) {
  const Root root = parseRoot(path);
  std::vector<std::wstring_view> kept;
  for (std::wstring_view part : components(path.substr(root.length))) {
    if (part == L".") continue;
    if (part == L"..") {
      // A kept ".." must not be cancelled by the next one, or "..\.." would shrink to nothing
      // instead of climbing two levels.
      if (!kept.empty() && kept.back() != L"..") {
        kept.pop_back();
        continue;
      }
      // Above a root there is nothing; only a path without one keeps its leading "..".
      const bool floating = root.kind == RootKind::eNone || (root.kind == RootKind::eDrive && !root.hasSeparator);
      if (!floating) continue;
    }
    kept.push_back(part);
  }

  std::wstring out;
  for (wchar_t c : path.substr(0, root.length)) out.push_back(winPathIsSeparator(c) ? sep : c);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // A UNC root ends after the share name and needs a separator before the first part. The other
    // roots must not get one: "C:\" has its own, and adding one to "C:" would turn "C:x" into
    // "C:\x".
    const bool needSeparator = i > 0 || root.kind == RootKind::eUnc;
    if (needSeparator) out.push_back(sep);
    out.append(kept[i]);
  }
  if (out.empty()) out = L".";
  return out;
}

// Stops at the root, so "C:\" and "\" keep their separator, while "a\b\\" becomes "a\b".
std::wstring trimTrailingSeparators(std::wstring_view path) {
  const std::size_t rootLength = parseRoot(path).length;
  std::size_t end = path.size();
  while (end > rootLength && winPathIsSeparator(path[end - 1])) --end;
  return std::wstring(path.substr(0, end));
}

std::wstring currentFolder() {
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  return ec ? std::wstring(L"/") : winFromUtf8(cwd.native());
}

}  // namespace

bool winPathIsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring winPathJoin(std::wstring_view folder, std::wstring_view name) {
  if (name.empty()) return std::wstring(folder);
  // A name with any root replaces the folder, and that includes the drive-only form "C:x".
  if (folder.empty() || !winPathIsRelative(name)) return std::wstring(name);
  std::wstring out(folder);
  // The folder's first separator wins, then the name's, then "\": "a" joined with "b/c" gives
  // "a/b/c", and "a" with "b" gives "a\b".
  if (!winPathIsSeparator(out.back())) out.push_back(preferredSeparator(folder, preferredSeparator(name)));
  out.append(name);
  return out;
}

// `path` must not be a view into `folder` or `name`, because the first is overwritten before the
// second is read from `path`.
void winPathSplit(std::wstring_view path, std::wstring& folder, std::wstring& name) {
  const std::size_t rootLength = parseRoot(path).length;
  std::size_t last = std::wstring_view::npos;
  // Scanning starts after the root, so separators inside it never split the path: "\\srv\share\x"
  // gives "\\srv\share" and "x", and "C:\x" gives "C:\" and "x".
  for (std::size_t i = rootLength; i < path.size(); ++i) {
    if (winPathIsSeparator(path[i])) last = i;
  }
  if (last == std::wstring_view::npos) {
    folder.assign(path.substr(0, rootLength));
    name.assign(path.substr(rootLength));
    return;
  }
  folder = trimTrailingSeparators(path.substr(0, last));
  name.assign(path.substr(last + 1));
}

std::wstring winPathFolder(std::wstring_view path) {
  std::wstring folder, name;
  winPathSplit(path, folder, name);
  return folder;
}

std::wstring winPathName(std::wstring_view path) {
  std::wstring folder, name;
  winPathSplit(path, folder, name);
  return name;
}

std::wstring winPathExtension(std::wstring_view path) {
  const std::wstring name = winPathName(path);
  // Without this test the search for the last dot would report "." as the extension of both names.
  if (name == L"." || name == L"..") return {};
  const std::size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

std::wstring winPathRemoveExtension(std::wstring_view path) {
  const std::size_t extension = winPathExtension(path).size();
  // The extension is always the tail of the name and the name the tail of the path, so cutting its
  // length off the end is enough: "a\b.c.xml" becomes "a\b.c".
  return std::wstring(path.substr(0, path.size() - extension));
}

bool winPathIsRelative(std::wstring_view path) { return parseRoot(path).kind == RootKind::eNone; }
bool winPathHasDrive(std::wstring_view path) { return parseRoot(path).kind == RootKind::eDrive; }
bool winPathIsUnc(std::wstring_view path) { return parseRoot(path).kind == RootKind::eUnc; }

bool winPathIsDriveQualified(std::wstring_view path) {
  const Root root = parseRoot(path);
  return root.kind == RootKind::eUnc || (root.kind == RootKind::eDrive && root.hasSeparator);
}

std::wstring winPathLexicallyNormal(std::wstring_view path) {
  return lexicallyNormal(path, preferredSeparator(path));
}

std::wstring winPathMakeAbsolute(std::wstring_view path) {
  // A drive path without a separator, "C:x", is not relative here, so it is only normalised and
  // not joined to the working folder.
  if (!winPathIsRelative(path)) return winPathLexicallyNormal(path);
  return winPathLexicallyNormal(winPathJoin(currentFolder(), path));
}

std::wstring winPathWithSlashes(std::wstring_view path) {
  std::wstring out(path);
  for (wchar_t& c : out) {
    if (c == L'\\') c = L'/';
  }
  return out;
}

std::string winPathToNative(std::wstring_view path) { return winToUtf8(winPathWithSlashes(path)); }

bool winPathEqualNoCase(std::wstring_view a, std::wstring_view b) {
  // Both sides are written with "/", so a difference in separators is gone before the texts are
  // compared.
  return winEqualNoCase(trimTrailingSeparators(lexicallyNormal(a, L'/')),
                        trimTrailingSeparators(lexicallyNormal(b, L'/')));
}

std::wstring winPathCanonical(std::wstring_view path) {
  const std::wstring absolute = lexicallyNormal(winPathMakeAbsolute(path), L'/');
  // Drive and UNC paths stop here with their lexical form; only a path rooted at "/" is looked up
  // in the file system.
  if (parseRoot(absolute).kind != RootKind::eRooted) return absolute;
  std::error_code ec;
  // weakly_canonical resolves the leading part that exists and appends the rest, so a file not yet
  // created can be tested too. On an error the lexical form is the answer.
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(winPathToNative(absolute), ec);
  if (ec) return absolute;
  return lexicallyNormal(winFromUtf8(resolved.native()), L'/');
}

bool winPathIsInside(std::wstring_view path, std::wstring_view folder) {
  return winPathIsInsideCanonical(path, winPathCanonical(folder));
}

// Only `path` is made canonical here. A folder passed with "\" separators would fail the root
// comparison, since "\" differs from "/".
bool winPathIsInsideCanonical(std::wstring_view path, std::wstring_view canonicalFolder) {
  const std::wstring p = winPathCanonical(path);
  const std::wstring_view f = canonicalFolder;
  const Root pr = parseRoot(p);
  const Root fr = parseRoot(f);
  if (p.substr(0, pr.length) != f.substr(0, fr.length)) return false;
  const auto pParts = components(std::wstring_view(p).substr(pr.length));
  const auto fParts = components(std::wstring_view(f).substr(fr.length));
  // Needing more parts than the folder makes the test strict: the folder is not inside itself.
  if (pParts.size() <= fParts.size()) return false;
  // Comparing whole parts instead of a text prefix keeps "/content2/x" from counting as inside
  // "/content".
  for (std::size_t i = 0; i < fParts.size(); ++i) {
    if (pParts[i] != fParts[i]) return false;
  }
  return true;
}
