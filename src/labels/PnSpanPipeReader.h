// PnSpanPipeReader.h — the entries of a spanning plan label: the pipes themselves.
#pragma once
#include <vector>

#include "labels/PnSpanEntryReader.h"
#include "ox/OxDbObjectId.h"

// Each entry is a pipe's id; one that does not open as a pipe (a proxy, another class, an
// erased or missing object) gives none.
class PnSpanPipeReader : public PnSpanEntryReader {
public:
  explicit PnSpanPipeReader(std::vector<OxDbObjectId> pipeIds) : m_ids(std::move(pipeIds)) {}
  std::size_t count() const override { return m_ids.size(); }
  bool isProfile() const override { return false; }
  Read open(std::size_t index, PnDbPipe*& pipe) const override;

private:
  std::vector<OxDbObjectId> m_ids;
};
