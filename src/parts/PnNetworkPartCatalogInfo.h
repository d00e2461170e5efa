// PnNetworkPartCatalogInfo.h — a network part as the catalog asks about it.
#pragma once
#include "catalog/PnCatalogSizeRowSource.h"

class PnDbNetworkPartBase;

// Answers the catalog's questions (domain, part type, recorded catalog id, family and size
// record) from a part that is open for read, so the catalog of a placed part can be found
// (getPartCatalogForPart) and its size row looked up (the parts lists hand it to the
// catalog through the slot withPartAndSizeFilter). Values the part does not know yet are
// 0 and empty.
class PnNetworkPartCatalogInfo : public PnCatalogSizedPart {
public:
  explicit PnNetworkPartCatalogInfo(const PnDbNetworkPartBase& part) : m_part(part) {}

  std::int32_t getDomain() const override;
  std::int32_t getPartTypeId() const override;
  EvRmCString& getCatalogId(EvRmCString& id) const override;
  // The family is the part's catalog part id; the size record the part's combined record
  // (its definition's fields, then its own).
  EvRmCString getPartFamilyId() const override;
  const PnDataRecord* getCatalogSizeRecord() const override;

private:
  const PnDbNetworkPartBase& m_part;
};
