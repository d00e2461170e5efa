// PnNetworkPartDataMap.h — one part-data vocabulary: ids, names and display names.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "ev/EvRmCString.h"

class PnEnumItemList;

// A vocabulary gives each small integer id a fixed name (the key used in catalog files
// and drawings) and a display name. Names are unique without regard to case. Listings
// walk the ids in the vocabulary's own order: 17 buckets by the id's hash, visited from
// the first, and inside a bucket the id added last comes first. Callers show lists in
// that order, so it must not depend on any library's hash table.
class PnNetworkPartDataMap {
public:
  PnNetworkPartDataMap() = default;
  PnNetworkPartDataMap(const PnNetworkPartDataMap&) = delete;
  PnNetworkPartDataMap& operator=(const PnNetworkPartDataMap&) = delete;
  virtual ~PnNetworkPartDataMap();

  // Writes all three maps; existing values of the id or name are overwritten.
  void add(int id, const EvRmCString& name, const EvRmCString& displayName);
  // True when neither the id nor the name (without case) is known.
  bool canAdd(int id, const EvRmCString& name) const;

  EvRmCString getName(int id) const;
  EvRmCString getDisplayName(int id) const;
  // -100 for a name the vocabulary does not hold; the name is compared without case.
  int getId(const EvRmCString& name) const;
  // The same for a name given as UTF-8 (as a document holds it); a short ASCII name is
  // looked up without making a wide copy.
  int getIdFromUtf8(std::string_view name) const;
  // The first id, in listing order, whose display name equals the text exactly; -100 for none.
  int getIdFromDisplayName(const EvRmCString& displayName) const;
  // Appends every id in listing order; true when the array is not empty afterwards.
  bool getIds(std::vector<int>& ids) const;
  // Appends (id, display name, name) for every id >= firstId in listing order; true
  // when the list is not empty afterwards.
  bool getEntriesFrom(PnEnumItemList& list, int firstId) const;
  int getCount() const { return static_cast<int>(m_names.size()); }
  bool containsName(const EvRmCString& name) const;
  bool hasId(int id) const { return m_names.find(id) != nullptr; }

  // The answer for a name or display name the vocabulary does not hold.
  static constexpr int kUnknownId = -100;

private:
  // A hash map with a fixed number of buckets and the listing order described above.
  template <typename Key, typename Value, typename Hash>
  class BucketMap {
  public:
    static constexpr std::size_t kBuckets = 17;

    // `key` may be of any type the hash takes and the keys compare equal with.
    template <typename Probe>
    const Value* find(const Probe& key) const {
      for (const auto& entry : m_buckets[bucketOf(key)])
        if (entry.first == key) return &entry.second;
      return nullptr;
    }
    void set(const Key& key, const Value& value) {
      auto& bucket = m_buckets[bucketOf(key)];
      for (auto& entry : bucket) {
        if (entry.first == key) {
          entry.second = value;
          return;
        }
      }
      bucket.emplace_back(key, value);
      ++m_size;
    }
    std::size_t size() const { return m_size; }
    void clear() {
      for (auto& bucket : m_buckets) bucket.clear();
      m_size = 0;
    }
    // Visits the entries in listing order: buckets in turn, newest first in each.
    template <typename Visit>
    void forEach(Visit visit) const {
      for (const auto& bucket : m_buckets)
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it)
          if (!visit(it->first, it->second)) return;
    }

  private:
    template <typename Probe>
    static std::size_t bucketOf(const Probe& key) {
      return Hash()(key) % kBuckets;
    }
    std::array<std::vector<std::pair<Key, Value>>, kBuckets> m_buckets;
    std::size_t m_size = 0;
  };

  struct IdHash {
    std::size_t operator()(int id) const;
  };
  struct NameHash {
    std::size_t operator()(std::wstring_view name) const;
  };

  BucketMap<int, EvRmCString, IdHash> m_names;
  BucketMap<int, EvRmCString, IdHash> m_displayNames;
  BucketMap<EvRmCString, int, NameHash> m_ids;
};
