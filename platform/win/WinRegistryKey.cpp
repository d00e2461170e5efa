// WinRegistryKey.cpp — subkey and value lookup without case.
#include "win/WinRegistryKey.h"

#include <algorithm>

#include "win/WinText.h"

// Binary search with the same caseless order the list is sorted in. The result is the first subkey
// not ordered before the name: either the match or the place where a new key belongs, possibly
// end(). Callers must therefore test for end() and equality before using it.
std::vector<std::shared_ptr<WinRegistryKey>>::const_iterator WinRegistryKey::lowerBound(
    std::wstring_view name) const {
  return std::lower_bound(m_subkeys.begin(), m_subkeys.end(), name,
                          [](const std::shared_ptr<WinRegistryKey>& key, std::wstring_view n) {
                            return winCompareNoCase(key->name(), n) < 0;
                          });
}

std::shared_ptr<WinRegistryKey> WinRegistryKey::findSubkey(std::wstring_view name) const {
  const auto it = lowerBound(name);
  if (it == m_subkeys.end() || !winEqualNoCase((*it)->name(), name)) return nullptr;
  return *it;
}

bool WinRegistryKey::isValidKeyName(std::wstring_view name) {
  return !name.empty() && name.size() <= WinReg::kMaxKeyNameLength &&
         name.find(L'\\') == std::wstring_view::npos;
}

std::shared_ptr<WinRegistryKey> WinRegistryKey::createSubkey(std::wstring_view name, bool* created) {
  if (created) *created = false;
  if (m_deleted || !isValidKeyName(name)) return nullptr;
  // One search serves both the lookup and the insert: putting the new key at this position keeps
  // m_subkeys sorted, which later binary searches depend on.
  const auto it = lowerBound(name);
  if (it != m_subkeys.end() && winEqualNoCase((*it)->name(), name)) return *it;
  if (m_depth + 1 > WinReg::kMaxKeyDepth) return nullptr;
  auto key = std::make_shared<WinRegistryKey>(std::wstring(name), m_depth + 1);
  m_subkeys.insert(it, key);
  if (created) *created = true;
  return key;
}

bool WinRegistryKey::removeSubkey(std::wstring_view name) {
  const auto it = lowerBound(name);
  // Marking comes before the erase, because the erase invalidates the iterator and may drop the
  // last reference, while a handle that still holds the key must see it as deleted.
  if (it == m_subkeys.end() || !winEqualNoCase((*it)->name(), name)) return false;
  (*it)->markDeleted();
  m_subkeys.erase(it);
  return true;
}

// A linear scan, since values stay in the order they were set. The result points into m_values, so
// adding or removing values can leave it dangling.
const WinRegistryValue* WinRegistryKey::findValue(std::wstring_view name) const {
  for (const auto& [valueName, value] : m_values) {
    if (winEqualNoCase(valueName, name)) return &value;
  }
  return nullptr;
}

void WinRegistryKey::setValue(std::wstring_view name, WinRegistryValue value) {
  for (auto& [valueName, stored] : m_values) {
    if (!winEqualNoCase(valueName, name)) continue;
    // Only the data is replaced: setting "Count" and then "COUNT" leaves one value, still named
    // "Count" and in its old place.
    stored = std::move(value);
    return;
  }
  m_values.emplace_back(std::wstring(name), std::move(value));
}

bool WinRegistryKey::removeValue(std::wstring_view name) {
  const auto it = std::find_if(m_values.begin(), m_values.end(),
                               [name](const auto& entry) { return winEqualNoCase(entry.first, name); });
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

// Recurses through markDeleted, so keys at every level below are marked, not just dropped from the
// list. This key's own flag is untouched.
void WinRegistryKey::clearContents() {
  for (const auto& sub : m_subkeys) sub->markDeleted();
  m_subkeys.clear();
  m_values.clear();
}

// The old subkeys are marked deleted first; those of the other key move over as the same objects,
// unmarked. Their stored depths are not recomputed, which is why both keys must have the same
// depth.
void WinRegistryKey::takeContents(WinRegistryKey& from) {
  clearContents();
  m_subkeys = std::move(from.m_subkeys);
  m_values = std::move(from.m_values);
  from.m_subkeys.clear();
  from.m_values.clear();
}

void WinRegistryKey::markDeleted() {
  m_deleted = true;
  clearContents();
}

// The parts are views into the path, so its text must outlive them. For a\\b, with two
// backslashes, the ends found are 1, 2 and 4; the middle part is empty and skipped, leaving a and
// b.
std::vector<std::wstring_view> WinRegistryKey::splitPath(std::wstring_view path) {
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(L'\\', start);
    if (end == std::wstring_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::shared_ptr<WinRegistryKey> WinRegistryKey::findPath(std::wstring_view path) {
  std::shared_ptr<WinRegistryKey> key = shared_from_this();
  for (std::wstring_view part : splitPath(path)) {
    key = key->findSubkey(part);
    if (!key) return nullptr;
  }
  return key;
}

std::shared_ptr<WinRegistryKey> WinRegistryKey::createPath(std::wstring_view path, bool& created) {
  created = false;
  const std::vector<std::wstring_view> parts = splitPath(path);
  // Existing keys on the path count too: a key at depth 2 with three parts needs depth 5 to be
  // allowed.
  if (m_deleted || m_depth + static_cast<int>(parts.size()) > WinReg::kMaxKeyDepth) return nullptr;
  for (std::wstring_view part : parts) {
    if (!isValidKeyName(part)) return nullptr;
  }
  std::shared_ptr<WinRegistryKey> key = shared_from_this();
  // The checks above cover the cases createSubkey refuses, so the result is used here without a
  // null test.
  for (std::wstring_view part : parts) {
    bool made = false;
    key = key->createSubkey(part, &made);
    created = created || made;
  }
  return key;
}

Win::Status WinRegistryKey::deletePath(std::wstring_view path, bool recursive) {
  std::vector<std::wstring_view> parts = splitPath(path);
  // A key holds no link to its parent and cannot remove itself, so a path without any names is
  // refused.
  if (parts.empty()) return Win::eInvalidParameter;
  const std::wstring_view last = parts.back();
  parts.pop_back();
  std::shared_ptr<WinRegistryKey> parent = shared_from_this();
  for (std::wstring_view part : parts) {
    parent = parent->findSubkey(part);
    if (!parent) return Win::eFileNotFound;
  }
  const std::shared_ptr<WinRegistryKey> target = parent->findSubkey(last);
  if (!target) return Win::eFileNotFound;
  // Only subkeys block the removal; a key that just has values is deleted even when not recursive.
  if (!recursive && target->subkeyCount() > 0) return Win::eAccessDenied;
  parent->removeSubkey(last);
  return Win::eSuccess;
}
