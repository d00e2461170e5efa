// EvViewFilter.h — the host's filter of the views a draw shows.
#pragma once
#include <set>

#include "ox/OxDbObjectId.h"

// A draw for some views only (a viewport showing a chosen set of profile views, say)
// carries the views it leaves out; objects drawn per view pass over those.
class EvViewFilter {
public:
  void exclude(const OxDbObjectId& viewId) { m_excluded.insert(viewId); }
  bool excludes(const OxDbObjectId& viewId) const { return m_excluded.count(viewId) != 0; }

private:
  std::set<OxDbObjectId> m_excluded;
};
