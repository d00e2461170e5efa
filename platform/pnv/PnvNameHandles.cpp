// PnvNameHandles.cpp — the process-wide table of name handles.
#include "pnv/PnvNameHandles.h"

#include <unordered_map>
#include <vector>

#include "pnv/PnAttribute.h"

namespace {

// Maps names to handles and back through a hash map and a vector, where a handle is the name's
// index in the vector. Names are appended and not removed, which keeps handles valid.
struct HandleTable {
  std::unordered_map<std::wstring, std::int32_t> byName;
  std::vector<std::wstring> names{std::wstring()};  // handle 0: the empty name
};

HandleTable& table() {
  static HandleTable handles;
  return handles;
}

}  // namespace

std::int32_t PnvNameHandles::handleOf(const std::wstring& name) {
  if (name.empty()) return 0;
  HandleTable& handles = table();
  // The size before the append is the new handle: the first name gets 1, because slot 0 is taken.
  // A known name keeps its handle.
  const auto [it, added] = handles.byName.try_emplace(name, static_cast<std::int32_t>(handles.names.size()));
  if (added) handles.names.push_back(name);
  return it->second;
}

bool PnvNameHandles::nameOf(std::int32_t handle, std::wstring& name) {
  const HandleTable& handles = table();
  if (handle < 0 || static_cast<std::size_t>(handle) >= handles.names.size()) return false;
  name = handles.names[static_cast<std::size_t>(handle)];
  return true;
}

std::wstring PnvNameHandles::textOf(const PnAttribute& value) {
  // Typed text wins over the handle. An unknown handle gives an empty text.
  if (!value.text().empty()) return std::wstring(value.text());
  std::wstring name;
  nameOf(value.intValue(), name);
  return name;
}
