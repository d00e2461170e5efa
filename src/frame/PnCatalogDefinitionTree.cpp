// PnCatalogDefinitionTree.cpp — opening the children of a drawing's network catalog definition.
#include "frame/PnCatalogDefinitionTree.h"

#include "frame/PnFrameCallbacks.h"
#include "pnv/PnDbTreeNode.h"

// Looks up the drawing's catalog definition without creating one, then opens and closes each child
// it collects. A null drawing, an empty slot or a null id reports the preset eInvalidInput. Beyond
// that the status reflects only the opening of the definition, so a failed walk or child leaves it
// eOk.
void loadCatalogDefinitionTree(int* status, OxDbDatabase* db) {
  int result = Oxad::eInvalidInput;
  const auto report = [&] {
    if (status != nullptr) *status = result;
  };
  const auto getCatalogDefId = pnFrameCallbacks().getCatalogDefId;
  const OxDbObjectId definitionId = db && getCatalogDefId ? getCatalogDefId(db, false) : OxDbObjectId();
  if (definitionId.isNull()) return report();
  PnDbTreeNode* definition = nullptr;
  result = oxdbOpenObject(definition, definitionId, OxDb::kForRead);
  if (result != Oxad::eOk) return report();
  PnDbTreeOidList children;
  if (pnvCollectTreeChildren(*definition, 0, PnAcceptAllTreeoidFilter{}, children) == Oxad::eOk)
    for (const OxDbObjectId& childId : children) {
      PnDbTreeNode* child = nullptr;
      if (oxdbOpenObject(child, childId, OxDb::kForRead) == Oxad::eOk) child->close();
    }
  // The walk reads the definition by reference, so it is closed only here, after the children.
  definition->close();
  report();
}
