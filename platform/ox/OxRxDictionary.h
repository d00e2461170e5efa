// OxRxDictionary.h — the host's run-time dictionary of named objects.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ox/OxRxObject.h"

// Entries keep a 32-bit id for life: callers that cached an id reach the entry
// without a look-up by name. An id belongs to its key for good: a removed entry's id
// answers null until the same key is put again, which revives it under the same id,
// and no other key ever gets it.
class OxRxDictionary : public OxRxObject {
  OX_DECLARE_MEMBERS(OxRxDictionary)
public:
  explicit OxRxDictionary(bool ownsEntries = false) : m_ownsEntries(ownsEntries) {}
  ~OxRxDictionary() override;

  OxRxObject* at(const std::wstring& key) const;
  OxRxObject* at(std::uint32_t id) const;
  // The id of `key`, 0 when the key is not present.
  std::uint32_t idAt(const std::wstring& key) const;
  // Stores `obj` under `key` and returns the object it replaced (null when new).
  OxRxObject* atPut(const std::wstring& key, OxRxObject* obj, std::uint32_t* idOut = nullptr);
  // Removes the entry and hands its object back (null when absent).
  OxRxObject* remove(const std::wstring& key);
  bool has(const std::wstring& key) const { return idAt(key) != 0; }
  std::size_t numEntries() const { return m_liveCount; }
  // Keys in the order their entries were created.
  std::vector<std::wstring> keys() const;

private:
  struct Entry {
    std::wstring key;
    OxRxObject* object = nullptr;
    bool live = false;
  };
  bool m_ownsEntries;
  std::vector<Entry> m_entries;  // index = id - 1
  std::unordered_map<std::wstring, std::uint32_t> m_byKey;  // every key ever put, live or not
  std::size_t m_liveCount = 0;
};
