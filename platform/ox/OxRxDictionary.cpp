// OxRxDictionary.cpp — named run-time entries with stable ids.
#include "ox/OxRxDictionary.h"

#include "ox/OxRxClass.h"

// Keeps objects reachable by name and by number, using one vector of entries and a map from name
// to id. An id is a position plus one, so entries are never erased or reordered: remove() only
// clears the live flag, and atPut() on the same key sets it again. Look-ups by name find the id
// first and then read the vector.
OX_DEFINE_MEMBERS(OxRxDictionary, OxRxObject)

OxRxDictionary::~OxRxDictionary() {
  // Without ownership the objects are left alone. With it, an object that remove() or atPut()
  // handed back is no longer in the vector and stays with the caller.
  if (!m_ownsEntries) return;
  for (Entry& e : m_entries)
    if (e.live) delete e.object;
}

OxRxObject* OxRxDictionary::at(const std::wstring& key) const { return at(idAt(key)); }

OxRxObject* OxRxDictionary::at(std::uint32_t id) const {
  // With three entries, ids 1 to 3 pass and 4 answers null.
  if (id == 0 || id > m_entries.size()) return nullptr;
  const Entry& e = m_entries[id - 1];
  return e.live ? e.object : nullptr;
}

std::uint32_t OxRxDictionary::idAt(const std::wstring& key) const {
  auto it = m_byKey.find(key);
  if (it == m_byKey.end() || !m_entries[it->second - 1].live) return 0;
  return it->second;
}

OxRxObject* OxRxDictionary::atPut(const std::wstring& key, OxRxObject* obj, std::uint32_t* idOut) {
  if (auto it = m_byKey.find(key); it != m_byKey.end()) {
    Entry& e = m_entries[it->second - 1];
    OxRxObject* old = e.live ? e.object : nullptr;
    // Replacing a live entry leaves the count as it is; reviving a removed one adds to it.
    if (!e.live) ++m_liveCount;
    e.object = obj;
    // A null `obj` is live too: idAt() then finds the key although at() answers null.
    e.live = true;
    if (idOut) *idOut = it->second;
    return old;
  }
  m_entries.push_back(Entry{key, obj, true});
  const auto id = static_cast<std::uint32_t>(m_entries.size());
  m_byKey.emplace(key, id);
  ++m_liveCount;
  if (idOut) *idOut = id;
  return nullptr;
}

OxRxObject* OxRxDictionary::remove(const std::wstring& key) {
  auto it = m_byKey.find(key);
  if (it == m_byKey.end() || !m_entries[it->second - 1].live) return nullptr;
  Entry& e = m_entries[it->second - 1];
  OxRxObject* obj = e.object;
  e.object = nullptr;
  e.live = false;
  --m_liveCount;
  return obj;
}

std::vector<std::wstring> OxRxDictionary::keys() const {
  std::vector<std::wstring> out;
  for (const Entry& e : m_entries)
    if (e.live) out.push_back(e.key);
  return out;
}
