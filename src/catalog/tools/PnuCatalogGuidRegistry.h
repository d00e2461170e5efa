// PnuCatalogGuidRegistry.h — the GUID registry of catalog validation: which ids went with which names.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "ev/EvRmCString.h"

// Pairs of an id (a catalog id or a part ID, 36 characters) and a name (a catalog file's
// title or a part name), collected over all validation runs in "PnuGuidList.txt" of the
// shared content folder: one line per pair, the id, ";" and the name. A run loads it,
// registers the catalog and the part families it accepts, and writes it back, so an id or
// a name that another catalog or family reuses is found in later runs. Pairs keep their
// order; lookups are hashed and find the first pair in that order. Ids and names compare
// exactly (case counts).
class PnuCatalogGuidRegistry {
public:
  struct Entry {
    EvRmCString id;
    EvRmCString name;
  };
  // What the first pair whose id or name equals the one asked for says about it.
  enum class Match { eNone, eBoth, eNameOnly, eIdOnly };

  // Replaces the pairs by the file's: a line longer than 37 characters gives the id in
  // columns 0 to 35 and the name from column 37; shorter lines are skipped. A missing
  // file is an empty registry (true); one that exists but cannot be read answers false.
  bool read(const EvRmCString& path);
  // Rewrites the file whole through a temporary file: one line per pair in order, line
  // breaks inside ids and names written as blanks. False when it cannot be written.
  bool write(const EvRmCString& path) const;

  Match find(const EvRmCString& id, const EvRmCString& name) const;
  void add(const EvRmCString& id, const EvRmCString& name);
  void clear();
  int getCount() const { return static_cast<int>(m_entries.size()); }
  const Entry& getAt(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }

private:
  std::vector<Entry> m_entries;
  std::unordered_map<std::wstring, std::size_t> m_firstById;
  std::unordered_map<std::wstring, std::size_t> m_firstByName;
};
