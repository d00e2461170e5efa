// HostSectionLabels.h — the demo's section labels: one per cut part of a network's section pipe network, reported and drawn.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class EvStreamOxad;
class OxDbDatabase;

// The section view of a sample line shows a label with the name of each pipe and structure
// that the network's section pipe network cuts, at the part (the middle of its label line).
class HostSectionLabels {
public:
  // Labels the cut parts of the section pipe networks of the line that show the network
  // named `networkName`, in the line's first section view; how many were made.
  static int add(OxDbDatabase& db, const OxDbObjectId& lineId, const std::wstring& networkName);
  // One line per section label of the drawing: its kind, its text, its cut index and the
  // ratio its anchor stands at along the part's label line.
  static std::vector<std::wstring> report(OxDbDatabase& db);
  // The section labels of the view drawn into the stream; how many texts were drawn.
  static std::size_t draw(OxDbDatabase& db, const OxDbObjectId& viewId, EvStreamOxad& stream);
};
