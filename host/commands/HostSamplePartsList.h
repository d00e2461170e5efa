// HostSamplePartsList.h — the demo's own parts list among the drawing's lists.
#pragma once
#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// The demo sizes and lays out its parts from the list it adds, "Sample Parts". A drawing
// holds other lists beside it: the default list its settings made when they were
// prepared comes first.
class HostSamplePartsList {
public:
  static constexpr const wchar_t* kName = L"Sample Parts";
  // The drawing's list of that name; null when it has none.
  static OxDbObjectId find(OxDbDatabase* db);
};
