// PnPartDataHolder.h — what a network part gives the part data refresh: its definition and its own record.
#pragma once
#include "ox/OxDbObjectId.h"
#include "ox/OxadErrorStatus.h"

class PnDataField;
class PnNetworkPartRecord;

// The network part database object implements this; the refresh of part records from
// the catalog reaches the part through it, with the part open for write.
class PnPartDataHolder {
public:
  virtual ~PnPartDataHolder() = default;

  // The id of the part's part definition (null when it has none).
  virtual OxDbObjectId getPartDefId() const = 0;
  // The part's own part data record; null when it has none.
  virtual PnNetworkPartRecord* getPartDataRecord() = 0;
  // Offers a catalog field to the part's own record: fields of data source 6 replace
  // any field of the same key; others are refused with a status.
  virtual Oxad::ErrorStatus setRuntimePartDataField(const PnDataField& field) = 0;
};
