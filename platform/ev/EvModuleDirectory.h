// EvModuleDirectory.h — the modules the framework can load by name for a dependent module.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

// An application names the modules it needs before it starts; the framework loads each
// by name from this directory (the family's sibling modules enter themselves here) and
// loads a module's own prerequisites first. A module loads once per process.
class EvModuleDirectory {
public:
  using LoadFunction = bool (*)();

  // Enters a module: its load function and the names of the modules it needs.
  static void registerModule(const std::wstring& name, LoadFunction load,
                             std::initializer_list<const wchar_t*> prerequisites = {});
  static bool isKnown(const std::wstring& name);
  // Loads the module and its prerequisites unless loaded; false when the name (or a
  // prerequisite's) is unknown or a load function fails.
  static bool loadModule(const std::wstring& name);
  static bool isLoaded(const std::wstring& name);
  // The modules loaded so far, in load order.
  static std::vector<std::wstring> loadedModules();
};
