// PnLandServices.h — the land module's services object.
#pragma once
#include <cstdint>

#include "ox/OxRxService.h"

class EvDrawingRecord;
class OxDbObjectId;
class PnvObjectReference;

// Published by the land module when it loads (OxRxPublishedService<PnLandServices>).
class PnLandServices : public OxRxService {
  OX_DECLARE_MEMBERS(PnLandServices)
public:
  ~PnLandServices() override = default;

  // The per-drawing upgrade registry: an object read from an old record is registered
  // with its record's version, to be upgraded once the drawing is open. False without a
  // registry or for a null id.
  bool registerForUpgrade(EvDrawingRecord* registry, const OxDbObjectId& id, std::int16_t version) const;

  // The land module's check of a reference a label keeps, as audits read it: 0 the
  // reference names nothing or resolves in this drawing, 1 it resolves through block
  // references (another drawing's object), 2 it is set but does not resolve.
  static int checkReference(const PnvObjectReference& reference);
};
