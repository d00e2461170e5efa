// PnImpStructureCatchments.cpp — the catchments that drain to a structure, their aggregated values, and the drawing's structures.
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ev/EvObjectRegistry.h"
#include "ox/OxDbDatabase.h"
#include "ox/OxDbHostApplicationServices.h"
#include "ox/OxGeTol.h"
#include "parts/PnOpenedObject.h"
#include "pnv/PnAttribute.h"
#include "pnv/PnAttributeValueObject.h"
#include "siblings/PnDbCatchment.h"
#include "structure/PnDbStructure.h"
#include "structure/PnImpStructure.h"

namespace {

using Imp = PnImpStructure;

// A catchment value that is no real and whose value object gives none.
constexpr double kNoValue = -1e20;

// A real the catchment holds: 0.0 when absent; a value of another kind through its value
// object, kNoValue when that gives none.
double catchmentReal(const PnDbCatchment& catchment, std::uint32_t id) {
  PnAttribute value(id);
  if (catchment.getAttribute(value, nullptr) == 0) return 0.0;
  if (value.hasValueObject()) return value.computeRealIntoCache() ? *value.realCacheSlot() : kNoValue;
  return value.kind() == PnAttribute::eReal ? value.realValue() : kNoValue;
}

}  // namespace

bool PnDbStructure::getCatchmentIds(const OxDbObjectId& structureId, std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  ids.clear();
  if (!structureId.isValid() || db == nullptr) return false;
  std::vector<OxDbObjectId> catchments;
  if (!EvObjectRegistry::liveIds(PnDbCatchment::desc(), catchments, db)) return false;
  for (const OxDbObjectId& id : catchments) {
    const PnOpenedObject<PnDbCatchment> catchment(id, OxDb::kForRead);
    if (!catchment) continue;
    PnAttribute target(PnDbCatchment::kDrainsTo);
    if (catchment->getAttribute(target, nullptr) != 0 && target.objectIdValue() == structureId) ids.push_back(id);
  }
  return !ids.empty();
}

bool PnImpStructure::hasCatchments() const {
  const OxDbObject* object = ownerObject();
  if (object == nullptr || !object->objectId().isValid() || object->database() == nullptr) return false;
  std::vector<OxDbObjectId> ids;
  return PnDbStructure::getCatchmentIds(object->objectId(), ids, object->database());
}

bool PnImpStructure::getCatchmentValues(double& area, double& timeOfConcentration, double& runoffCoefficient) const {
  const OxDbObject* object = ownerObject();
  if (PnDbStructure::cast(object) == nullptr || !object->objectId().isValid()) return false;
  std::vector<OxDbObjectId> ids;
  if (!PnDbStructure::getCatchmentIds(object->objectId(), ids, database())) return false;
  double areaSum = 0.0;
  double weighted = 0.0;
  double longest = 0.0;
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbCatchment> catchment(id, OxDb::kForRead);
    if (!catchment) continue;
    const double c = catchmentReal(*catchment, PnDbCatchment::kRunoffCoefficient);
    const double t = catchmentReal(*catchment, PnDbCatchment::kTimeOfConcentration);
    const double a = catchmentReal(*catchment, PnDbCatchment::kArea);
    areaSum += a;
    weighted += c * a;
    longest = std::max(longest, t);
  }
  area = areaSum;
  timeOfConcentration = longest;
  runoffCoefficient = areaSum > OxGeContext::gTol.equalPoint() ? weighted / areaSum : 0.0;
  return true;
}

bool PnImpStructure::getCatchmentArea(double& area) const {
  area = 0.0;
  double time = 0.0;
  double coefficient = 0.0;
  return getCatchmentValues(area, time, coefficient);
}

bool PnImpStructure::getCatchmentTimeOfConcentration(double& time) const {
  time = 0.0;
  double area = 0.0;
  double coefficient = 0.0;
  return getCatchmentValues(area, time, coefficient);
}

bool PnImpStructure::getCatchmentRunoffCoefficient(double& coefficient) const {
  coefficient = 0.0;
  double area = 0.0;
  double time = 0.0;
  return getCatchmentValues(area, time, coefficient);
}

bool PnDbStructure::hasCatchments() const {
  const Imp* imp = impForRead<Imp>();
  return imp != nullptr && imp->hasCatchments();
}

bool PnDbStructure::getAllStructureIds(std::vector<OxDbObjectId>& ids, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  return EvObjectRegistry::liveIds(desc(), ids, db);
}

bool PnDbStructure::visitAllStructures(PnStructureVisitor& visitor, OxDbDatabase* db) {
  if (db == nullptr) db = oxdbHostApplicationServices()->workingDatabase();
  visitor.reset(db);
  std::vector<OxDbObjectId> ids;
  const bool found = getAllStructureIds(ids, db);
  for (const OxDbObjectId& id : ids) {
    const PnOpenedObject<PnDbStructure> structure(id, OxDb::kForRead);
    if (structure) visitor.visit(structure->getName(), id);
  }
  return found;
}

std::size_t PnDbStructure::getCatchmentValuesOfDrawing(OxDbDatabase* db, std::map<OxDbObjectId, CatchmentValues>& values) {
  values.clear();
  if (db == nullptr) return 0;
  std::vector<OxDbObjectId> catchments;
  if (!EvObjectRegistry::liveIds(PnDbCatchment::desc(), catchments, db)) return 0;
  // One pass over the catchments, grouped by the structure each drains to; the sums
  // become the values as getCatchmentValues gives them for one structure. The groups are
  // found by the id's stub (a hash of a pointer, no look into the stub), each sums its
  // catchments in the drawing's order, and they are put in id order once at the end, so
  // that the pass stays linear on large drawings.
  struct Group {
    OxDbObjectId structure;
    OxDbHandle handle;
    double area = 0.0;
    double weighted = 0.0;
    double longest = 0.0;
  };
  std::vector<Group> groups;
  std::unordered_map<OxDbObjectId, std::size_t> groupOf;
  groupOf.reserve(catchments.size());
  for (const OxDbObjectId& id : catchments) {
    const PnOpenedObject<PnDbCatchment> catchment(id, OxDb::kForRead);
    if (!catchment) continue;
    PnAttribute target(PnDbCatchment::kDrainsTo);
    if (catchment->getAttribute(target, nullptr) == 0 || !target.objectIdValue().isValid()) continue;
    const auto [found, added] = groupOf.try_emplace(target.objectIdValue(), groups.size());
    if (added) groups.push_back(Group{target.objectIdValue(), target.objectIdValue().handle()});
    Group& sum = groups[found->second];
    const double c = catchmentReal(*catchment, PnDbCatchment::kRunoffCoefficient);
    const double a = catchmentReal(*catchment, PnDbCatchment::kArea);
    sum.area += a;
    sum.weighted += c * a;
    sum.longest = std::max(sum.longest, catchmentReal(*catchment, PnDbCatchment::kTimeOfConcentration));
  }
  // Id order: the handle, then the database (as OxDbObjectId orders them).
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    if (a.handle != b.handle) return a.handle < b.handle;
    return std::less<const OxDbDatabase*>()(a.structure.database(), b.structure.database());
  });
  const double tolerance = OxGeContext::gTol.equalPoint();
  for (const Group& sum : groups) {
    const PnOpenedObject<PnDbStructure> opened(sum.structure, OxDb::kForRead);
    if (!opened) continue;
    // The groups come in key order: each value goes in at the end.
    values.emplace_hint(values.end(), sum.structure,
                        CatchmentValues{sum.area, sum.longest, sum.area > tolerance ? sum.weighted / sum.area : 0.0});
  }
  return values.size();
}
