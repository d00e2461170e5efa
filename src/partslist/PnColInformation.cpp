// PnColInformation.cpp — filling the content drawing catalogue from a content drawing.
#include "partslist/PnColInformation.h"

#include <utility>

#include "ev/EvOpenScope.h"
#include "ox/OxDbBlockTableRecord.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxRxClass.h"
#include "siblings/PnParamCurvePart.h"
#include "siblings/PnParamPartClasses.h"
#include "siblings/PnParamPartServices.h"
#include "siblings/PnParamRunStart.h"

namespace {

// collectObjectIds() answers this in place of the status that opening model space gave.
constexpr Oxad::ErrorStatus kModelSpaceNotOpen = static_cast<Oxad::ErrorStatus>(44);

// The list of a class: the first kind the class is or derives from.
int listOfClass(const OxRxClass* cls) {
  // The enum order decides when a class derives from more than one kind. The parameter list has no
  // class and is passed over, so its index is not returned; -1 means that no list takes the class.
  if (cls == nullptr) return -1;
  for (int list = 0; list < PnColInformation::kListCount; ++list) {
    const OxRxClass* kind = PnColInformation::kindOf(static_cast<PnColInformation::List>(list));
    if (kind != nullptr && cls->isDerivedFrom(kind)) return list;
  }
  return -1;
}

}  // namespace

PnColInformation::PnColInformation(OxDbDatabase* db) { setDatabase(db); }

PnColInformation::~PnColInformation() = default;

const OxRxClass* PnColInformation::kindOf(List list) {
  switch (list) {
    case eModelObjects: return PnParamModel::desc();
    case eProfiles: return PnParamProfile::desc();
    case eDependents: return PnParamDependent::desc();
    case eSketches: return PnParamSketch::desc();
    case eConstraints: return PnParamConstraint::desc();
    case eBodies: return PnParamBody::desc();
    case eFeatures: return PnParamFeature::desc();
    case eWorkGeometry: return PnParamWorkGeometry::desc();
    default: return nullptr;
  }
}

// The lists are emptied before the null test, so that detaching from a drawing leaves no ids of it
// behind. The parameters and the feature order are filled in after the pass over model space.
void PnColInformation::setDatabase(OxDbDatabase* db) {
  m_database = db;
  for (auto& ids : m_lists) ids.clear();
  m_curveParts.clear();
  m_runStarts.clear();
  if (db == nullptr) return;
  {
    const EvReadScope<OxDbBlockTableRecord> space(db->modelSpaceId());
    if (space.isOpen())
      for (const OxDbObjectId& id : space->entityIds()) {
        // The class comes from the id, so sorting the objects into lists does not open them. Curve
        // parts and run starts are looked at only when no list has taken the class.
        const OxRxClass* cls = id.objectClass();
        if (const int list = listOfClass(cls); list >= 0) m_lists[static_cast<std::size_t>(list)].push_back(id);
        else if (cls != nullptr && cls->isDerivedFrom(PnParamCurvePart::desc())) m_curveParts.push_back(id);
        else if (cls != nullptr && cls->isDerivedFrom(PnParamRunStart::desc())) m_runStarts.push_back(id);
      }
  }
  m_lists[eParameters] = PnParamPartServices::parameterIds(db);
  std::vector<OxDbObjectId>& features = m_lists[eFeatures];
  std::vector<int> numbers;
  numbers.reserve(features.size());
  // The numbers run parallel to the feature ids, with -1 holding the place of a feature that does
  // not open, so the positions still agree in the sort.
  for (const OxDbObjectId& id : features) {
    const EvReadScope<PnParamObject> feature(id);
    numbers.push_back(feature.isOpen() ? feature->getOrderNumber() : -1);
  }
  sortByOrderNumber(features, std::move(numbers));
}

// Needs one number per id. Numbers 3, -1, 1 become 1, -1, 3, with the middle id unmoved. Ids a, b,
// c with 2, 2, 1 come out as c, b, a, since exchanging a and c carries a past its equal b.
void PnColInformation::sortByOrderNumber(std::vector<OxDbObjectId>& ids, std::vector<int> numbers) {
  // A position whose object did not open (-1 here) stays where it is and is not compared.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (numbers[i] < 0) continue;
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      if (numbers[j] < 0 || numbers[j] >= numbers[i]) continue;
      // Ids and numbers are exchanged together to stay paired. The rest of the inner loop then
      // compares with the smaller number now at position i, so that position ends with the least
      // of those remaining.
      std::swap(ids[i], ids[j]);
      std::swap(numbers[i], numbers[j]);
    }
  }
}

int PnColInformation::getList(List list, std::vector<OxDbObjectId>& ids) const {
  // The caller's vector is overwritten, not appended to.
  ids = m_lists[list];
  return 0;
}

void PnColInformation::getRelatedObjects(int& status, List kind, const OxDbObjectId& ownerId,
                                         std::vector<OxDbObjectId>& ids) const {
  status = 0;
  if (m_database == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  // The status is that of opening the owner as a model object. When that fails, the caller's ids
  // are left as they were.
  const EvReadScope<PnParamModel> owner(ownerId);
  status = owner.status();
  if (owner.isOpen()) owner->getRelatedObjects(kindOf(kind), ids);
}

void PnColInformation::collectObjectIds(int& status, OxDbDatabase* db, const OxRxClass* kind,
                                        std::vector<OxDbObjectId>& ids) {
  status = 0;
  if (db == nullptr || kind == nullptr) {
    status = Oxad::eKeyNotFound;
    return;
  }
  const EvReadScope<OxDbBlockTableRecord> space(db->modelSpaceId());
  if (!space.isOpen()) {
    status = kModelSpaceNotOpen;
    return;
  }
  for (const OxDbObjectId& id : space->entityIds()) {
    // Here every entity is opened and asked for its class, unlike the pass in setDatabase(), which
    // reads the class from the id. An entity that does not open adds nothing.
    const EvReadScope<OxDbEntity> entity(id);
    status = entity.status();
    if (entity.isOpen() && entity->isA()->isDerivedFrom(kind)) ids.push_back(id);
  }
}

OxDbObjectId PnColInformation::findContentInsertionPoint(OxDbDatabase* db) {
  if (db == nullptr) return OxDbObjectId();
  std::vector<OxDbObjectId> points;
  // The search is by class over the database, not a walk through model space as in the other
  // collectors.
  db->appendObjectIdsOfClass(PnParamInsertionPoint::desc(), points);
  OxDbObjectId found;
  int live = 0;
  for (const OxDbObjectId& id : points)
    if (!id.isNull() && !id.isErased()) {
      // An erased point does not count, so one live and one erased point still give the live one.
      // With two live points `found` holds the later one, and the count turns the answer to null.
      found = id;
      ++live;
    }
  return live == 1 ? found : OxDbObjectId();
}
