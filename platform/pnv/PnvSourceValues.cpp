// PnvSourceValues.cpp — source values by object and key.
#include "pnv/PnvSourceValues.h"

#include <map>
#include <unordered_map>

#include "pnv/PnAttribute.h"

namespace {

// Keyed by the id's stub address, which is never followed: an id of a drawing that is
// gone must not be read.
using Values = std::unordered_map<const OxDbStub*, std::map<std::wstring, PnAttribute>>;

Values& store() {
  static Values values;
  return values;
}

}  // namespace

void PnvSourceValues::setText(const OxDbObjectId& id, const std::wstring& key, const std::wstring& text) {
  PnAttribute value;
  value.setText(text);
  store()[id.stub()][key] = value;
}

void PnvSourceValues::setReal(const OxDbObjectId& id, const std::wstring& key, double number) {
  PnAttribute value;
  value.setRealValue(number);
  store()[id.stub()][key] = value;
}

bool PnvSourceValues::get(const OxDbObjectId& id, const std::wstring& key, PnAttribute& value) {
  const auto object = store().find(id.stub());
  if (object == store().end()) return false;
  const auto found = object->second.find(key);
  if (found == object->second.end()) return false;
  value = found->second;
  return true;
}

void PnvSourceValues::clear(const OxDbObjectId& id) { store().erase(id.stub()); }

void PnvSourceValues::clearAll() { store().clear(); }
