// PnvSettingsNodeRecord.h — the declaration of one node of the command-settings tree.
#pragma once
#include <string>
#include <vector>

class OxDbObject;
class PnvSettingsEntry;

using PnvSettingsEntryGetter = PnvSettingsEntry* (*)();
// Prepares a node's settings object; true when prepared, false without an object or
// for an object that belongs to no drawing.
using PnvSettingsInitializer = bool (*)(OxDbObject* settings);

// A module declares each of its nodes with one static record: the category class, the
// node's path (levels separated by a backslash), the command name, the category's
// settings-entry getter and the node's settings initializer. The base module builds the
// tree from every live record (PnvSettingsTree); records may come in any order.
class PnvSettingsNodeRecord {
public:
  PnvSettingsNodeRecord(const wchar_t* categoryClass, const wchar_t* path, const wchar_t* commandName,
                        PnvSettingsEntryGetter entryGetter, PnvSettingsInitializer initializer);
  ~PnvSettingsNodeRecord();
  PnvSettingsNodeRecord(const PnvSettingsNodeRecord&) = delete;
  PnvSettingsNodeRecord& operator=(const PnvSettingsNodeRecord&) = delete;

  const std::wstring& categoryClass() const { return m_categoryClass; }
  const std::wstring& path() const { return m_path; }
  const std::wstring& commandName() const { return m_commandName; }
  PnvSettingsEntryGetter entryGetter() const { return m_entryGetter; }
  PnvSettingsInitializer initializer() const { return m_initializer; }

  // Every live record in the order they were made.
  static const std::vector<const PnvSettingsNodeRecord*>& all();
  // Changes with every record made or destroyed (the tree rebuilds on a change).
  static unsigned long generation();

private:
  std::wstring m_categoryClass;
  std::wstring m_path;
  std::wstring m_commandName;
  PnvSettingsEntryGetter m_entryGetter;
  PnvSettingsInitializer m_initializer;
};
