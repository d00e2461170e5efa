// PnvTreeWalk.h — the base module's walk over the children of a tree node.
#pragma once
#include <list>

#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class OxDbObject;
class PnDbTreeNode;

// Decides which objects a tree walk takes.
class PnTreeoidFilter {
public:
  virtual ~PnTreeoidFilter() = default;
  virtual bool accept(const OxDbObject& object) const = 0;
};

// Appends to `ids` the node's children that the filter takes, in child order; with flag 1
// the walk goes on into the children's children (depth first). The node must be open for
// read (eNotOpenForRead otherwise). A child that does not open is left out.
Oxad::ErrorStatus pnvCollectTreeChildren(const PnDbTreeNode& node, int flag, const PnTreeoidFilter& filter,
                                         std::list<OxDbObjectId>& ids);
