// HostTables.h — the demo network's pipe table: made beside the network, its rows, and the drawing of a drawing's tables.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "ox/OxDbObjectId.h"

class EvStreamOxad;
class OxDbDatabase;

// A pipe table lists a network's pipes, one row each (name, plan length, slope). The
// host's table command makes it through the land module's table hook, as a user does,
// and stands it to the right of the network's pipes.
class HostTables {
public:
  // A new pipe table of the network in the drawing; null when it cannot be made.
  static OxDbObjectId addPipeTable(OxDbDatabase& db, const OxDbObjectId& networkId);
  // The drawing's pipe and structure tables, in id order.
  static std::vector<OxDbObjectId> tables(OxDbDatabase& db);
  // Every table of the drawing drawn into the stream; how many were drawn.
  static std::size_t draw(OxDbDatabase& db, EvStreamOxad& stream);
  // The table's rows as lines: the headings, then one line per listed part, the cells
  // joined by " | ".
  static std::vector<std::wstring> rows(const OxDbObjectId& tableId);
};
