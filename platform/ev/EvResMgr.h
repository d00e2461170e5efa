// EvResMgr.h — resource strings of the modules, loaded by module name and id.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "ev/EvRmCString.h"

struct EvResString {
  int id;
  const wchar_t* text;
};

// Each module keeps its texts in tables registered under its resource-module name.
// A missing id loads as an empty string, as a resource library answers a missing entry.
class EvResMgr {
public:
  static EvRmCString loadString(const wchar_t* resourceModule, int id);
  static bool hasString(const wchar_t* resourceModule, int id);
  // Texts are copied; a later table replaces an id registered before.
  static void registerStrings(const wchar_t* resourceModule, const EvResString* table, std::size_t count);
  static void unregisterStrings(const wchar_t* resourceModule, const EvResString* table, std::size_t count);
  static std::size_t stringCount(const wchar_t* resourceModule);
};

// Registers a static table for the lifetime of the object (a module's static data).
class EvResStringTable {
public:
  EvResStringTable(const wchar_t* resourceModule, std::initializer_list<EvResString> table);
  ~EvResStringTable();
  EvResStringTable(const EvResStringTable&) = delete;
  EvResStringTable& operator=(const EvResStringTable&) = delete;

private:
  std::wstring m_module;
  std::vector<int> m_ids;
};
