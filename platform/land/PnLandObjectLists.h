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
//
// The land module may list more than the drawing's own objects (entries it keeps for
// objects other modules name, under the names they give them), so one id can stand in
// both lists under two names. Such a module answers through a source set here: it is
// asked for each list (`alignments` false for the surfaces) instead of the drawing.
class PnLandObjectLists {
public:
  using Entry = std::pair<std::wstring, OxDbObjectId>;
  using Source = std::vector<Entry> (*)(OxDbDatabase* db, bool alignments);
  static std::vector<Entry> surfaces(OxDbDatabase* db);
  static std::vector<Entry> alignments(OxDbDatabase* db);
  // Sets the source of both lists (null: the drawing's objects again) and answers the
  // source it replaces.
  static Source setSource(Source source);
  // The profile views, and the section views (each named as its sample line; an empty
  // name without one).
  static std::vector<Entry> profileViews(OxDbDatabase* db);
  static std::vector<Entry> sectionViews(OxDbDatabase* db);
};
