// PnDbGeo.h — a framework entity with geometry: networks, parts, labels, interference objects.
#pragma once
#include "ev/PnDbEntity.h"

// Entities whose implementation is a PnImpGeo by default. The audit runs the host's entity
// audit and then the implementation's (PnImpGeo::audit), where the classes check their data.
class PnDbGeo : public PnDbEntity {
  OX_DECLARE_MEMBERS(PnDbGeo)
public:
  ~PnDbGeo() override = default;

  // The host's audit first; a non-zero status of it is returned as it is.
  Oxad::ErrorStatus audit(OxDbAuditInfo* info) override;

protected:
  PnImpObj* newImplementation() const override;
};
