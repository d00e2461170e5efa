// EvModuleDirectory.cpp — named modules with prerequisites, each loaded once.
#include "ev/EvModuleDirectory.h"

#include <map>

#include "win/WinNoCase.h"

namespace {

struct ModuleEntry {
  EvModuleDirectory::LoadFunction load = nullptr;
  std::vector<std::wstring> prerequisites;
  bool loaded = false;
  bool loading = false;
};

struct Directory {
  // Names are ordered by WinNoCase::Less, so spellings it holds equal share one entry, whose key
  // keeps the spelling registered first.
  std::map<std::wstring, ModuleEntry, WinNoCase::Less> modules;
  std::vector<std::wstring> loadOrder;
};

Directory& directory() {
  // Built on first use, so registration works whatever order the static initializers run in, and
  // never deleted.
  static auto* d = new Directory;  // entered from static initializers of several layers
  return *d;
}

}  // namespace

void EvModuleDirectory::registerModule(const std::wstring& name, LoadFunction load,
                                       std::initializer_list<const wchar_t*> prerequisites) {
  // Registering a name again replaces its load function and prerequisites but keeps its flags, so
  // a loaded module is not loaded a second time.
  ModuleEntry& entry = directory().modules[name];
  entry.load = load;
  entry.prerequisites.assign(prerequisites.begin(), prerequisites.end());
}

bool EvModuleDirectory::isKnown(const std::wstring& name) { return directory().modules.count(name) != 0; }

bool EvModuleDirectory::loadModule(const std::wstring& name) {
  Directory& d = directory();
  auto it = d.modules.find(name);
  if (it == d.modules.end()) return false;
  // This reference survives the recursion below, as a std::map does not move its entries when
  // others are added.
  ModuleEntry& entry = it->second;
  if (entry.loaded) return true;
  if (entry.loading) return false;  // a prerequisite cycle
  entry.loading = true;
  bool ok = true;
  // After the first failure the remaining prerequisites are not tried; those already loaded stay
  // loaded.
  for (const std::wstring& prerequisite : entry.prerequisites) ok = ok && loadModule(prerequisite);
  ok = ok && (entry.load == nullptr || entry.load());
  // Cleared on failure too, so a later call can try the module again.
  entry.loading = false;
  if (!ok) return false;
  entry.loaded = true;
  d.loadOrder.push_back(it->first);
  return true;
}

bool EvModuleDirectory::isLoaded(const std::wstring& name) {
  auto& modules = directory().modules;
  auto it = modules.find(name);
  return it != modules.end() && it->second.loaded;
}

std::vector<std::wstring> EvModuleDirectory::loadedModules() { return directory().loadOrder; }
