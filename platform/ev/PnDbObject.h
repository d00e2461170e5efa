// PnDbObject.h — a framework database object that is not an entity (styles, tree nodes, dictionary records).
#pragma once
#include "ev/EvDbSplitT.h"
#include "ox/OxDbObject.h"

// The framework's split over OxDbObject: access checks here, data and filing in a PnImpObj
// (or the implementation class a derived class pairs with itself).
class PnDbObject : public EvDbSplitT<OxDbObject> {
  OX_DECLARE_MEMBERS(PnDbObject)
public:
  ~PnDbObject() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
