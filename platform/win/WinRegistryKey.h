// WinRegistryKey.h — one key of a registry tree: its subkeys and its named values.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "win/WinRegistryValue.h"
#include "win/WinStatus.h"

// Names of subkeys and values compare without case and keep the spelling first written.
// Subkeys enumerate in name order without case; values in the order they were first set
// (replacing a value keeps its place). Keys are shared so an open handle keeps its key
// alive; deleting a key marks it and its whole subtree deleted, which handles then see.
class WinRegistryKey : public std::enable_shared_from_this<WinRegistryKey> {
public:
  WinRegistryKey(std::wstring name, int depth) : m_name(std::move(name)), m_depth(depth) {}
  WinRegistryKey(const WinRegistryKey&) = delete;
  WinRegistryKey& operator=(const WinRegistryKey&) = delete;

  const std::wstring& name() const { return m_name; }
  // Root hives are depth 0.
  int depth() const { return m_depth; }
  bool isDeleted() const { return m_deleted; }

  std::shared_ptr<WinRegistryKey> findSubkey(std::wstring_view name) const;
  // Returns the existing subkey or a new one; null when the name is empty, too long or
  // holds a backslash, or the key would lie deeper than the limit.
  std::shared_ptr<WinRegistryKey> createSubkey(std::wstring_view name, bool* created = nullptr);
  // Removes the subkey and everything below it; false when there is none.
  bool removeSubkey(std::wstring_view name);
  std::size_t subkeyCount() const { return m_subkeys.size(); }
  const std::shared_ptr<WinRegistryKey>& subkeyAt(std::size_t index) const { return m_subkeys[index]; }

  // The unnamed (default) value has the empty name.
  const WinRegistryValue* findValue(std::wstring_view name) const;
  void setValue(std::wstring_view name, WinRegistryValue value);
  bool removeValue(std::wstring_view name);
  void removeAllValues() { m_values.clear(); }
  std::size_t valueCount() const { return m_values.size(); }
  const std::wstring& valueNameAt(std::size_t index) const { return m_values[index].first; }
  const WinRegistryValue& valueAt(std::size_t index) const { return m_values[index].second; }

  // Subkey paths: names separated by backslashes, empty parts skipped ("" is this key).
  // A "/" is an ordinary character of a name.
  std::shared_ptr<WinRegistryKey> findPath(std::wstring_view path);
  // Creates every missing key of the path; checks all names and the depth first, so a
  // refused path (null result) creates nothing.
  std::shared_ptr<WinRegistryKey> createPath(std::wstring_view path, bool& created);
  // eFileNotFound when missing; eInvalidParameter for an empty path; eAccessDenied when
  // the key has subkeys and !recursive.
  Win::Status deletePath(std::wstring_view path, bool recursive);
  static std::vector<std::wstring_view> splitPath(std::wstring_view path);

  // Deletes every subkey (marking them) and value; the key itself stays.
  void clearContents();
  // Replaces the contents with those of `from`, a key of the same depth, leaving it empty.
  void takeContents(WinRegistryKey& from);

  // Marks this key and its subtree deleted and drops their contents.
  void markDeleted();

  static bool isValidKeyName(std::wstring_view name);

private:
  std::vector<std::shared_ptr<WinRegistryKey>>::const_iterator lowerBound(std::wstring_view name) const;

  std::wstring m_name;
  int m_depth = 0;
  bool m_deleted = false;
  std::vector<std::shared_ptr<WinRegistryKey>> m_subkeys;  // sorted by name without case
  std::vector<std::pair<std::wstring, WinRegistryValue>> m_values;
};
