// PnDbEntity.h — a framework entity.
#pragma once
#include "ev/EvDbSplitT.h"
#include "ox/OxDbEntity.h"

// The framework's split over OxDbEntity: access checks here, data and filing in a PnImpEnt
// (or the implementation class a derived class pairs with itself).
class PnDbEntity : public EvDbSplitT<OxDbEntity> {
  OX_DECLARE_MEMBERS(PnDbEntity)
public:
  ~PnDbEntity() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
