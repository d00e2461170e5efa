// PnvNameLookup.h — the base module's lookup of a drawing's objects by name.
#pragma once
#include <string>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;
class OxRxClass;

// Finds an object of a class by the name its attribute bin gives (the common name
// attribute), compared exactly. Erased objects and objects that do not open are not
// found.
class PnvNameLookup {
public:
  // The first such object in handle order; the null id when there is none.
  static OxDbObjectId findNamed(OxDbDatabase* db, const OxRxClass* cls, const std::wstring& name);
};
