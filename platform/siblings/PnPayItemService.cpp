// PnPayItemService.cpp — pay items per object, per drawing.
#include "siblings/PnPayItemService.h"

#include <map>

#include "pnv/PnvDatabaseRecords.h"

namespace {

using Assignments = std::map<OxDbObjectId, std::vector<PnPayItemId>>;

PnvDatabaseRecords<Assignments>& records() {
  static auto* all = new PnvDatabaseRecords<Assignments>;  // databases may outlive statics
  return *all;
}

}  // namespace

bool PnPayItemService::assign(const OxDbObjectId& id, const std::vector<PnPayItemId>& items) {
  if (id.isNull() || id.database() == nullptr) return false;
  // The drawing's record is made on first use. The new list replaces the old one rather than
  // adding to it; an empty list leaves an entry that get answers just like no entry.
  records().obtain(id.database())[id] = items;
  return true;
}

std::vector<PnPayItemId> PnPayItemService::get(const OxDbObjectId& id) {
  if (id.isNull()) return {};
  // A drawing that never had an assignment has no record here, and asking for one answers empty.
  const Assignments* assigned = records().find(id.database());
  if (assigned == nullptr) return {};
  const auto it = assigned->find(id);
  return it == assigned->end() ? std::vector<PnPayItemId>{} : it->second;
}
