// PnvEntityFlags.cpp — the two flags, kept per drawing.
#include "pnv/PnvEntityFlags.h"

#include <map>
#include <utility>

#include "ox/OxDbEntity.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

using Flags = std::pair<bool, bool>;

// Maps each database to its own table of flags by object id. The table is allocated once and never
// deleted, so it stays usable while other statics are destroyed.
PnvDatabaseRecords<std::map<OxDbObjectId, Flags>>& flagRecords() {
  static auto* records = new PnvDatabaseRecords<std::map<OxDbObjectId, Flags>>;  // databases may outlive statics
  return *records;
}

// A miss at any level, be it entity, database table or entry, reads as both flags true.
Flags flagsOf(const OxDbEntity* entity) {
  if (entity == nullptr || !entity->isDatabaseResident()) return {true, true};
  const auto* flags = flagRecords().find(entity->database());
  if (flags == nullptr) return {true, true};
  const auto it = flags->find(entity->objectId());
  return it == flags->end() ? Flags{true, true} : it->second;
}

}  // namespace

// The flags are stored before the entity is marked, so a false result in touch mode can still
// leave them changed. Any mode other than kTouchMode only stores.
bool PnvEntityFlags::setFlags(OxDbEntity* entity, bool first, bool second, int mode) {
  if (entity == nullptr || !entity->isDatabaseResident()) return false;
  flagRecords().obtain(entity->database())[entity->objectId()] = {first, second};
  if (mode != kTouchMode) return true;
  return entity->recordGraphicsModified(true) == Oxad::eOk;
}

bool PnvEntityFlags::firstFlag(const OxDbEntity* entity) { return flagsOf(entity).first; }
bool PnvEntityFlags::secondFlag(const OxDbEntity* entity) { return flagsOf(entity).second; }

// Unlike flagsOf, this keeps "never set" distinct from a stored pair of true values.
PnvEntityFlags::Stored PnvEntityFlags::stored(const OxDbObjectId& id) {
  if (id.isNull() || id.database() == nullptr) return std::nullopt;
  const auto* flags = flagRecords().find(id.database());
  if (flags == nullptr) return std::nullopt;
  const auto it = flags->find(id);
  return it == flags->end() ? Stored() : Stored(it->second);
}

void PnvEntityFlags::store(const OxDbObjectId& id, Stored flags) {
  if (id.isNull() || id.database() == nullptr) return;
  if (flags) {
    flagRecords().obtain(id.database())[id] = *flags;
  } else if (auto* records = flagRecords().find(id.database())) {
    records->erase(id);
  }
}
