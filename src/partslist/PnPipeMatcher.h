// PnPipeMatcher.h — the content matcher of pipes: inner diameter or width and height, and wall thickness.
#pragma once
#include "partslist/PnGravityContentMatcher.h"

// Matches pipes of part type 10: circular ones (shape 2) by inner diameter, others by
// inner width and height, plus the wall thickness when one is given.
class PnPipeMatcher : public PnGravityContentMatcher {
public:
  explicit PnPipeMatcher(const OxDbObjectId& partsListId) : PnGravityContentMatcher(partsListId) {}

  void addCatalogSize(OxDbObjectId& sizeFilterId, PnPartMgr& partMgr, PnDataQuery& query) override;
  // Domain 1, part type 10 whatever is passed; shape 2 asks for the inner diameter a,
  // any other shape for width a and height b; c above 0 asks for the wall thickness.
  bool buildQuery(std::int32_t partType, std::int32_t shape, double a, double b, double c, PnDataQuery& query) override;
  bool readSizeKey(const PnNetworkPartRecord& partRecord, std::int32_t& partType, std::int32_t& shape, double& a,
                   double& b, double& c) override;
  int getDomain() const override { return 1; }
};
