// PnCatalogSizeRowSource.h — what the size row of a placed part asks of the part and of its parts-list size filter.
#pragma once
#include "catalog/PnCatalogPartInfo.h"
#include "ev/EvRmCString.h"

class PnDataField;
class PnDataRecord;

// A placed pipe or structure, open for read while it is asked: the catalog it came from
// (PnCatalogPartInfo), its part family and the catalog size record it was made with.
// The network parts answer it from their part data.
class PnCatalogSizedPart : public PnCatalogPartInfo {
public:
  virtual EvRmCString getPartFamilyId() const = 0;
  // The part's catalog size record; null when it has none.
  virtual const PnDataRecord* getCatalogSizeRecord() const = 0;
};

// The catalog fields of a parts-list size filter, open for read while it is asked. The
// parts lists answer it from the filter's part data record.
class PnCatalogSizeFilterFields {
public:
  virtual ~PnCatalogSizeFilterFields() = default;
  virtual int getCatalogFieldCount() const = 0;
  // A deep copy of the field at the position into `field`; status 0, or non-zero when the
  // position holds nothing.
  virtual void getCatalogField(int& status, int position, PnDataField& field) const = 0;
};
