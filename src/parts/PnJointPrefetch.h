// PnJointPrefetch.h — asks the processor early for the memory that reading a part's joints will touch.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbObject;

// Reading the parts joined to a part follows a chain of objects: the id's stub, the part,
// its implementation, its slot list and slot records, and the connectors the records
// remember (PnPartConnectionGravity). Over a drawing larger than the processor's caches
// and address translation reach, each link is a stall, and a walk that reads one part
// after the other pays them one after the other. A walk that knows which parts it will
// read next (a run listed in order) calls advance for each of them a few parts ahead,
// stage 0 first and one stage further at each later call: each stage reads only what the
// stages before it fetched and asks for the next link, so by the time the part is read
// its chain is in the caches.
//
// Nothing is opened, changed or answered: only memory the read would touch anyway is
// asked for. An id that names no part, or a missing link, ends its chain.
class PnJointPrefetch {
public:
  static constexpr int kStages = 7;
  static void advance(const OxDbObjectId& id, int stage);
  // The head of a database object as the stages fetch it (for readers of other objects
  // that stage theirs alike).
  static void fetchObjectHead(const OxDbObject* object);
};
