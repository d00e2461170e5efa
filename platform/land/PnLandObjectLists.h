// PnLandObjectLists.h — the land module's lists of a drawing's surfaces and alignments by name.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// What network parts name as their reference surface and alignment: one entry (name, id)
// per land object of the drawing that is not erased, in the order the drawing holds them.
// A null drawing is the working drawing.
class PnLandObjectLists {
public:
  using Entry = std::pair<std::wstring, OxDbObjectId>;
  static std::vector<Entry> surfaces(OxDbDatabase* db);
  static std::vector<Entry> alignments(OxDbDatabase* db);
  // The profile views, and the section views (each named as its sample line; an empty
  // name without one).
  static std::vector<Entry> profileViews(OxDbDatabase* db);
  static std::vector<Entry> sectionViews(OxDbDatabase* db);
};
