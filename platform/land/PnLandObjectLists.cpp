// PnLandObjectLists.cpp — listing a drawing's surfaces, alignments and views.
#include "land/PnLandObjectLists.h"

#include <utility>

#include "land/PnDbAlignment.h"
#include "land/PnDbProfileView.h"
#include "land/PnDbSectionView.h"
#include "land/PnDbSurface.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"

namespace {

// Lists land objects as pairs of name and id. Surfaces and alignments are asked of this shared
// source while one is set, and of the drawing otherwise; the two view lists go to the drawing in
// either case.
PnLandObjectLists::Source g_source = nullptr;

template <class T>
std::vector<PnLandObjectLists::Entry> listOf(OxDbDatabase* db) {
  // The fallback to the working drawing belongs to this path only: a source receives the null as
  // the caller passed it.
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  std::vector<PnLandObjectLists::Entry> entries;
  if (db == nullptr) return entries;
  std::vector<OxDbObjectId> ids;
  db->appendObjectIdsOfClass(T::desc(), ids);
  entries.reserve(ids.size());
  for (const OxDbObjectId& id : ids) {
    T* object = nullptr;
    // An object that cannot be opened for read is skipped without an error, so the list can be
    // shorter than the ids gathered.
    if (oxdbOpenObject(object, id, OxDb::kForRead) != Oxad::eOk) continue;
    entries.emplace_back(object->getName(), id);
    object->close();
  }
  return entries;
}

}  // namespace

std::vector<PnLandObjectLists::Entry> PnLandObjectLists::surfaces(OxDbDatabase* db) {
  return g_source != nullptr ? g_source(db, false) : listOf<PnDbSurface>(db);
}

std::vector<PnLandObjectLists::Entry> PnLandObjectLists::alignments(OxDbDatabase* db) {
  return g_source != nullptr ? g_source(db, true) : listOf<PnDbAlignment>(db);
}

// The replaced source is returned so that a caller can put it back afterwards.
PnLandObjectLists::Source PnLandObjectLists::setSource(Source source) { return std::exchange(g_source, source); }
std::vector<PnLandObjectLists::Entry> PnLandObjectLists::profileViews(OxDbDatabase* db) {
  return listOf<PnDbProfileView>(db);
}

std::vector<PnLandObjectLists::Entry> PnLandObjectLists::sectionViews(OxDbDatabase* db) {
  return listOf<PnDbSectionView>(db);
}
