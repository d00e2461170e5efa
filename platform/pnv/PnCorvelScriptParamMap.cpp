// PnCorvelScriptParamMap.cpp — lookup, category clearing and filing of a typed parameter map.
#include "pnv/PnCorvelScriptParamMap.h"

#include <utility>

#include "ox/OxDbDwgFiler.h"
#include "ox/OxDbFilerLimits.h"

// Keeps rule parameters in a std::map by key and holds each entry to the map's own kind. Entries
// come in through findOrAdd, copyCategory or dwgInFields, and each of these sets m_kind on what it
// stores.
const PnRuleParameter* PnCorvelScriptParamMap::find(const std::wstring& key) const {
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : &it->second;
}

PnRuleParameter* PnCorvelScriptParamMap::find(const std::wstring& key) {
  const auto it = m_entries.find(key);
  return it == m_entries.end() ? nullptr : &it->second;
}

PnRuleParameter& PnCorvelScriptParamMap::findOrAdd(const std::wstring& key) {
  // The key is passed twice, once for the map and once for the parameter's own key. An existing
  // entry is returned unchanged.
  return m_entries.try_emplace(key, key, m_kind).first->second;
}

std::size_t PnCorvelScriptParamMap::clearCategory(int category) {
  return std::erase_if(m_entries, [category](const auto& entry) { return entry.second.category() == category; });
}

void PnCorvelScriptParamMap::copyCategory(const PnCorvelScriptParamMap& other, int category) {
  for (const auto& [key, parameter] : other.m_entries) {
    if (parameter.category() != category) continue;
    // The key decides, not the category: an entry of another category under the same key is
    // replaced too. Entries that `other` lacks stay, so an exact copy needs clearCategory first.
    PnRuleParameter& copy = m_entries.insert_or_assign(key, parameter).first->second;
    copy.setKind(m_kind);
  }
}

Oxad::ErrorStatus PnCorvelScriptParamMap::dwgOutFields(OxDbDwgFiler* filer, std::int16_t) const {
  filer->writeUInt32(static_cast<std::uint32_t>(m_entries.size()));
  for (const auto& entry : m_entries)
    if (const Oxad::ErrorStatus es = entry.second.dwgOutFields(filer); es != Oxad::eOk) return es;
  return filer->filerStatus();
}

Oxad::ErrorStatus PnCorvelScriptParamMap::dwgInFields(OxDbDwgFiler* filer, std::int16_t) {
  std::uint32_t count = 0;
  if (const Oxad::ErrorStatus es = filer->readUInt32(&count); es != Oxad::eOk) return es;
  if (!oxdbCheckCount(filer, count, PnRuleParameter::minRecordBytes())) return filer->filerStatus();
  // Records go into a local map, so a failure halfway leaves m_entries alone. Of two records with
  // one key the later wins: a count of 3 can end as 2 entries.
  Entries read;
  for (std::uint32_t i = 0; i < count; ++i) {
    PnRuleParameter parameter;
    if (const Oxad::ErrorStatus es = parameter.dwgInFields(filer); es != Oxad::eOk) return es;
    parameter.setKind(m_kind);
    std::wstring key = parameter.key();
    read.insert_or_assign(std::move(key), std::move(parameter));
  }
  m_entries = std::move(read);
  return filer->filerStatus();
}
