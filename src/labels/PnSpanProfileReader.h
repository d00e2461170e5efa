// PnSpanProfileReader.h — the entries of a spanning profile label: profile-view parts standing for pipes.
#pragma once
#include <vector>

#include "labels/PnSpanEntryReader.h"
#include "ox/OxDbObjectId.h"

// Each entry is a profile-view part's id; its pipe is the network part the view part
// stands for, when the view part draws a pipe. A view part that does not open (a proxy,
// another class) or draws no pipe gives eNoViewPart; one whose part does not open as a
// pipe gives eNoPipe.
class PnSpanProfileReader : public PnSpanEntryReader {
public:
  explicit PnSpanProfileReader(std::vector<OxDbObjectId> viewPartIds) : m_ids(std::move(viewPartIds)) {}
  std::size_t count() const override { return m_ids.size(); }
  bool isProfile() const override { return true; }
  Read open(std::size_t index, PnDbPipe*& pipe) const override;

private:
  std::vector<OxDbObjectId> m_ids;
};
