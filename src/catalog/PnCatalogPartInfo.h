// PnCatalogPartInfo.h — what the catalog asks of a pipe or structure to find the catalog it came from.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

// The network parts answer these from their part data; until they exist, and for
// callers that hold a part in another form, this interface stands between the catalog
// and the part. The part must be open for read while it is asked.
class PnCatalogPartInfo {
public:
  virtual ~PnCatalogPartInfo() = default;
  // 1 pipe, 2 structure.
  virtual std::int32_t getDomain() const = 0;
  // The PartType id; 101 for a null structure.
  virtual std::int32_t getPartTypeId() const = 0;
  // The catalog id recorded in the part; empty when none is recorded. Answers `id`.
  virtual EvRmCString& getCatalogId(EvRmCString& id) const = 0;
};
