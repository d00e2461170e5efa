// PnvNameRegistry.cpp — node names by numeric id.
#include "pnv/PnvNameRegistry.h"

// Pairs node names with numbers in two maps that mirror each other, so each insertion must go into
// both. Fixed ids are reserved below the dynamic range and other texts are numbered from its start
// on first request. One mutex guards both maps and the counter.
PnvNameRegistry& PnvNameRegistry::instance() {
  // Made once and kept to the end of the process: names are asked for from static
  // destructors of modules too.
  static auto* registry = new PnvNameRegistry;
  return *registry;
}

bool PnvNameRegistry::reserve(std::int32_t id, const EvRmCString& text) {
  if (id == kNoName || id >= kFirstDynamicId || text.empty()) return false;
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto byId = m_names.find(id);
  const auto byText = m_ids.find(text);
  // With 5 reserved for "A", repeating that pair is true, while 5 for "B" or 6 for "A" is false.
  if (byId != m_names.end() || byText != m_ids.end())
    return byId != m_names.end() && byText != m_ids.end() && byText->second == id;
  m_names.emplace(id, text);
  m_ids.emplace(text, id);
  return true;
}

std::int32_t PnvNameRegistry::idOf(const EvRmCString& text) {
  if (text.empty()) return kNoName;
  std::lock_guard<std::mutex> lock(m_mutex);
  // Lookup and numbering share one lock, so two threads asking for the same new text get the same
  // id.
  if (const auto it = m_ids.find(text); it != m_ids.end()) return it->second;
  const std::int32_t id = m_nextDynamicId++;
  m_names.emplace(id, text);
  m_ids.emplace(text, id);
  return id;
}

std::int32_t PnvNameRegistry::findId(const EvRmCString& text) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_ids.find(text);
  return it == m_ids.end() ? kNoName : it->second;
}

EvRmCString PnvNameRegistry::nameOf(std::int32_t id) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  const auto it = m_names.find(id);
  // Returned by value, so the caller holds no reference into the map once the lock is released.
  return it == m_names.end() ? EvRmCString() : it->second;
}
