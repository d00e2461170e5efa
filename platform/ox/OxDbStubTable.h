// OxDbStubTable.h — a database's stubs, kept in blocks and found by handle.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ox/OxDbStub.h"

// Stubs live in blocks that never move (an id is a stub's address), in the order they
// were made. Handles are given out counting up from 1, so nearly every handle is found
// by its value in a plain array; the few far beyond the number of stubs (a file may
// name any handle) are found in a hash table instead, so the array stays in proportion
// to the stubs. Making a stub allocates only when a block fills.
class OxDbStubTable {
public:
  OxDbStubTable() = default;
  OxDbStubTable(const OxDbStubTable&) = delete;
  OxDbStubTable& operator=(const OxDbStubTable&) = delete;

  // The stub of `handle`, null when there is none.
  OxDbStub* find(std::uint64_t handle) const {
    if (handle < m_byValue.size()) {
      if (OxDbStub* stub = m_byValue[handle]) return stub;
    }
    return m_far.empty() ? nullptr : findFar(handle);
  }
  // A new stub for a handle that has none yet.
  OxDbStub* add(std::uint64_t handle, OxDbDatabase* db);

  std::size_t size() const { return m_count; }
  // Every stub, in the order they were made.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    std::size_t left = m_count;
    for (const std::unique_ptr<OxDbStub[]>& block : m_blocks) {
      const std::size_t n = left < kBlock ? left : kBlock;
      for (std::size_t i = 0; i < n; ++i) visit(block[i]);
      left -= n;
    }
  }
  void clear();

private:
  static constexpr std::size_t kBlock = 1024;
  // Handles below this many plus twice the number of stubs go into the array.
  static constexpr std::uint64_t kArraySlack = 1024;

  OxDbStub* findFar(std::uint64_t handle) const;

  std::vector<std::unique_ptr<OxDbStub[]>> m_blocks;
  std::size_t m_count = 0;
  std::vector<OxDbStub*> m_byValue;
  std::unordered_map<std::uint64_t, OxDbStub*> m_far;
};
