// PnvTreeWalk.cpp — collecting a tree node's children.
#include "pnv/PnvTreeWalk.h"

#include "pnv/PnDbTreeNode.h"

// Opens each child for read, offers it to the filter and closes it again. With flag 1 it descends
// while the child is still open, as the nested call's read check requires, even below a child the
// filter refused.
Oxad::ErrorStatus pnvCollectTreeChildren(const PnDbTreeNode& node, int flag, const PnTreeoidFilter& filter,
                                         std::list<OxDbObjectId>& ids) {
  if (const Oxad::ErrorStatus es = node.assertReadEnabled(); es != Oxad::eOk) return es;
  for (const OxDbObjectId& childId : node.getChildIds()) {
    PnDbTreeNode* child = nullptr;
    if (oxdbOpenObject(child, childId, OxDb::kForRead) != Oxad::eOk) continue;
    if (filter.accept(*child)) ids.push_back(childId);
    if (flag == 1) pnvCollectTreeChildren(*child, flag, filter, ids);
    child->close();
  }
  return Oxad::eOk;
}
