// OxDbStubTable.cpp — stub blocks and the handle index.
#include "ox/OxDbStubTable.h"

#include <algorithm>

OxDbStub* OxDbStubTable::findFar(std::uint64_t handle) const {
  const auto it = m_far.find(handle);
  return it == m_far.end() ? nullptr : it->second;
}

OxDbStub* OxDbStubTable::add(std::uint64_t handle, OxDbDatabase* db) {
  if (m_count == m_blocks.size() * kBlock) m_blocks.push_back(std::make_unique<OxDbStub[]>(kBlock));
  OxDbStub* stub = &m_blocks.back()[m_count % kBlock];
  *stub = OxDbStub{OxDbHandle(handle), db, nullptr};
  ++m_count;
  if (handle < m_byValue.size()) {
    m_byValue[handle] = stub;
  } else if (handle < kArraySlack + 2 * static_cast<std::uint64_t>(m_count)) {
    // Grown by half at least, so a drawing made handle by handle resizes rarely.
    m_byValue.resize(std::max<std::size_t>(handle + 1, m_byValue.size() + m_byValue.size() / 2), nullptr);
    m_byValue[handle] = stub;
  } else {
    m_far.emplace(handle, stub);
  }
  return stub;
}

void OxDbStubTable::clear() {
  m_blocks.clear();
  m_count = 0;
  m_byValue.clear();
  m_byValue.shrink_to_fit();
  m_far.clear();
}
