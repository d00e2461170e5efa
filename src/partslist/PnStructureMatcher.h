// PnStructureMatcher.h — the content matcher of structures: inner diameter, or inner length, width and height.
#pragma once
#include "partslist/PnGravityContentMatcher.h"

// Matches structures of the given part type: cylinders (shape 1) by inner diameter,
// other shapes by inner length and width, plus the height when one is given.
class PnStructureMatcher : public PnGravityContentMatcher {
public:
  explicit PnStructureMatcher(const OxDbObjectId& partsListId) : PnGravityContentMatcher(partsListId) {}

  void addCatalogSize(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query) override;
  // False without a parts list id or a positive a; shape 1 asks for the inner diameter a,
  // shape 2 with a positive b for length a, width b and (c above 0) height c.
  bool buildQuery(std::int32_t partType, std::int32_t shape, double a, double b, double c, PnDataQuery& query) override;
  bool readSizeKey(const PnNetworkPartRecord& partRecord, std::int32_t& partType, std::int32_t& shape, double& a,
                   double& b, double& c) override;
  int getDomain() const override { return 2; }
};
