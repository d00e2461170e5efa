// PnCatalogDefinitionTree.h — the base module's callback that opens a drawing's catalog-definition tree.
#pragma once
#include <list>

#include "ox/OxDbObjectId.h"
#include "pnv/PnvTreeWalk.h"

class OxDbDatabase;

// The ids a tree walk hands out, in walk order.
class PnDbTreeOidList : public std::list<OxDbObjectId> {
public:
  virtual ~PnDbTreeOidList() = default;
};

// The filter of the catalog-definition walk: every object is taken.
class PnAcceptAllTreeoidFilter : public PnTreeoidFilter {
public:
  bool accept(const OxDbObject&) const override { return true; }
};

// Exported; registered with the base module at start-up. `status` 3 (eInvalidInput)
// without a drawing or a catalog definition, and nothing is opened; otherwise the status
// of opening the definition as a tree node (eNotThatKindOfClass, eWasProxy, ...). When it
// opens, each of its children is opened for read and closed again.
void loadCatalogDefinitionTree(int* status, OxDbDatabase* db);
