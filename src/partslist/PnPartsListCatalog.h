// PnPartsListCatalog.h — the working drawing's current catalog as parts lists record it.
#pragma once
#include <cstdint>

#include "ev/EvRmCString.h"

class PnPartCatalog;

// What a new parts list or a new family of one records of its catalog: the catalog the
// working drawing's settings name, and for a domain the "id" and the description of that
// domain's catalog file.
class PnPartsListCatalog {
public:
  struct Identity {
    EvRmCString catalogId;
    EvRmCString description;
  };

  // Found or made in the catalog registry; null when the drawing names no catalog ids.
  static PnPartCatalog* current();
  // Both texts empty when the catalog file does not load.
  static Identity identity(PnPartCatalog& catalog, std::int32_t domain);
};
