// EvResMgr.cpp — process-wide resource tables keyed by module and id.
#include "ev/EvResMgr.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "win/WinNoCase.h"

namespace {

using ModuleTable = std::unordered_map<int, std::wstring>;

// Never destroyed: modules unregister their tables from static destructors.
std::map<std::wstring, ModuleTable, WinNoCase::Less>& tables() {
  // The function-local static is built on the first call, so a table registered by another file's
  // static constructor finds the map ready whatever the start-up order.
  static auto* t = new std::map<std::wstring, ModuleTable, WinNoCase::Less>;
  return *t;
}

// A null module name becomes the empty key, so null and an empty name reach the same table.
std::wstring key(const wchar_t* module) { return module ? module : L""; }

// Moved on by every change of the tables. Texts are asked for line by line, nearly always
// of one module: each thread keeps the module it found last, valid while the count stays.
std::atomic<std::uint64_t> g_generation{1};
// The pointer leads into a map node, which stays put while other modules are added and dies when
// its module is erased. The generation tells the two apart.
struct LastModule {
  std::wstring name;
  const ModuleTable* table = nullptr;
  std::uint64_t generation = 0;
};
thread_local LastModule t_last;

void tablesChanged() { g_generation.fetch_add(1, std::memory_order_acq_rel); }

// The remembered name must match exactly, so the same module asked for in other case goes to the
// map, which ignores case, and then takes over the slot. A module that is not found is not
// remembered.
const ModuleTable* findModule(const wchar_t* resourceModule) {
  const wchar_t* name = resourceModule ? resourceModule : L"";
  // Read before the search, so a change that falls between the two leaves an old count in the slot
  // and the next call searches again.
  const std::uint64_t generation = g_generation.load(std::memory_order_acquire);
  if (t_last.table != nullptr && t_last.generation == generation && t_last.name == name) return t_last.table;
  auto& all = tables();
  auto mod = all.find(key(resourceModule));
  if (mod == all.end()) return nullptr;
  t_last.name = name;
  t_last.table = &mod->second;
  t_last.generation = generation;
  return t_last.table;
}

}  // namespace

EvRmCString EvResMgr::loadString(const wchar_t* resourceModule, int id) {
  const ModuleTable* mod = findModule(resourceModule);
  if (mod == nullptr) return {};
  auto it = mod->find(id);
  return it == mod->end() ? EvRmCString() : EvRmCString(it->second);
}

bool EvResMgr::hasString(const wchar_t* resourceModule, int id) {
  auto& all = tables();
  auto mod = all.find(key(resourceModule));
  return mod != all.end() && mod->second.count(id) != 0;
}

// A null text is stored as an empty one, so hasString answers true for an id that loadString gives
// back empty.
void EvResMgr::registerStrings(const wchar_t* resourceModule, const EvResString* table, std::size_t count) {
  ModuleTable& mod = tables()[key(resourceModule)];
  for (std::size_t i = 0; i < count; ++i) mod[table[i].id] = table[i].text ? table[i].text : L"";
  tablesChanged();
}

void EvResMgr::unregisterStrings(const wchar_t* resourceModule, const EvResString* table, std::size_t count) {
  auto& all = tables();
  auto mod = all.find(key(resourceModule));
  if (mod == all.end()) return;
  for (std::size_t i = 0; i < count; ++i) mod->second.erase(table[i].id);
  // A module without texts loses its node, which leaves remembered pointers dangling until the
  // count moves on in the next step.
  if (mod->second.empty()) all.erase(mod);
  tablesChanged();
}

std::size_t EvResMgr::stringCount(const wchar_t* resourceModule) {
  auto& all = tables();
  auto mod = all.find(key(resourceModule));
  return mod == all.end() ? 0 : mod->second.size();
}

EvResStringTable::EvResStringTable(const wchar_t* resourceModule, std::initializer_list<EvResString> table)
    : m_module(key(resourceModule)) {
  EvResMgr::registerStrings(m_module.c_str(), table.begin(), table.size());
  // The ids are kept because the list's array need not outlive the constructor, and the destructor
  // needs only them.
  for (const EvResString& s : table) m_ids.push_back(s.id);
}

EvResStringTable::~EvResStringTable() {
  auto& all = tables();
  auto mod = all.find(m_module);
  if (mod == all.end()) return;
  for (int id : m_ids) mod->second.erase(id);
  if (mod->second.empty()) all.erase(mod);
  tablesChanged();
}
