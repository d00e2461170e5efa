// PnNetworkPartCatalogInfo.h — a network part as the catalog asks about it.
#pragma once
#include "catalog/PnCatalogPartInfo.h"

class PnDbNetworkPartBase;

// Answers the catalog's questions (domain, part type, recorded catalog id) from a part
// that is open for read, so the catalog of a placed part can be found
// (getPartCatalogForPart). Values the part does not know yet are 0 and empty.
class PnNetworkPartCatalogInfo : public PnCatalogPartInfo {
public:
  explicit PnNetworkPartCatalogInfo(const PnDbNetworkPartBase& part) : m_part(part) {}

  std::int32_t getDomain() const override;
  std::int32_t getPartTypeId() const override;
  EvRmCString& getCatalogId(EvRmCString& id) const override;

private:
  const PnDbNetworkPartBase& m_part;
};
