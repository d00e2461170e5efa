// PnuCatalogGenerateGUID.h — the maker of new GUID texts that a validation run proposes.
#pragma once
#include "ev/EvRmCString.h"

// Holds no data; a validation run makes one for the time it proposes a new id.
class PnuCatalogGenerateGUID {
public:
  PnuCatalogGenerateGUID() = default;
  virtual ~PnuCatalogGenerateGUID() = default;

  // A new GUID in registry form without braces (36 characters); empty when none can be made.
  EvRmCString makeGuidText() const;
};
