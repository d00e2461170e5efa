// PnCorvelScriptParamStringMap.cpp — the text shortcuts of the text parameter map.
#include "pnv/PnCorvelScriptParamStringMap.h"

// Adds text access by key on top of the map's find and findOrAdd. The returned pointer leads into
// the entry, so it must not be used after the entry is removed.
const std::wstring* PnCorvelScriptParamStringMap::getText(const std::wstring& key) const {
  const PnRuleParameter* entry = find(key);
  return entry ? &entry->text() : nullptr;
}

bool PnCorvelScriptParamStringMap::setText(const std::wstring& key, const std::wstring& text) {
  PnRuleParameter* entry = find(key);
  if (entry == nullptr) return false;
  entry->setText(text);
  return true;
}

void PnCorvelScriptParamStringMap::addText(const std::wstring& key, const std::wstring& text, int category) {
  // Must be asked before findOrAdd, after which the key always exists. An entry already in
  // category 1 stays there even when 2 is passed.
  const bool isNew = find(key) == nullptr;
  PnRuleParameter& entry = findOrAdd(key);
  if (isNew) entry.setCategory(category);
  entry.setText(text);
}
