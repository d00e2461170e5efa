// PnvCopyFlags.cpp — the copy flags, kept per drawing.
#include "pnv/PnvCopyFlags.h"

#include <map>

#include "ox/OxDbObjectId.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

// Keeps two independent on/off flags per object id, grouped by the id's drawing. Only setting a
// flag creates an entry; reading and clearing look up existing ones, so an object without an entry
// reads as off for both.
struct Flags {
  bool first = false;
  bool second = false;
};

PnvDatabaseRecords<std::map<OxDbObjectId, Flags>>& flagRecords() {
  static auto* records = new PnvDatabaseRecords<std::map<OxDbObjectId, Flags>>;  // databases may outlive statics
  return *records;
}

}  // namespace

void PnvCopyFlags::clear(const OxDbObjectId& id) {
  if (auto* flags = flagRecords().find(id.database())) flags->erase(id);
}

bool PnvCopyFlags::set(const OxDbObjectId& id, int flag, bool on) {
  // Refused before anything is obtained, so a bad id or flag number leaves no entry behind.
  if (id.isNull() || id.database() == nullptr || (flag != kFirst && flag != kSecond)) return false;
  Flags& flags = flagRecords().obtain(id.database())[id];
  (flag == kFirst ? flags.first : flags.second) = on;
  return true;
}

bool PnvCopyFlags::isSet(const OxDbObjectId& id, int flag) {
  const auto* flags = flagRecords().find(id.database());
  if (flags == nullptr) return false;
  const auto found = flags->find(id);
  if (found == flags->end()) return false;
  // A flag number other than the two known ones reads as false.
  return flag == kFirst ? found->second.first : flag == kSecond && found->second.second;
}
