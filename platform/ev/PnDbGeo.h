// PnDbGeo.h — a framework entity with geometry: networks, parts, labels, interference objects.
#pragma once
#include "ev/PnDbEntity.h"

// Entities whose implementation is a PnImpGeo by default; the split base runs the host's
// entity audit and then the implementation's, where the classes check their data.
class PnDbGeo : public PnDbEntity {
  OX_DECLARE_MEMBERS(PnDbGeo)
public:
  ~PnDbGeo() override = default;

protected:
  PnImpObj* newImplementation() const override;
};
