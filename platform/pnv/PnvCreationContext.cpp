// PnvCreationContext.cpp — entity settings per object, per drawing.
#include "pnv/PnvCreationContext.h"

#include <map>

#include "pnv/PnvDatabaseRecords.h"
#include "pnv/PnvEntityFlags.h"

namespace {

using Settings = std::map<OxDbObjectId, PnvEntitySettings::Values>;

// Keeps a one-byte setting per object id, in one map per drawing, and passes the two flags on to
// PnvEntityFlags. Writers go through valuesOf, which makes the record on first use; get looks it
// up with find and answers the default for an object without one.
PnvDatabaseRecords<Settings>& records() {
  static auto* all = new PnvDatabaseRecords<Settings>;  // databases may outlive statics
  return *all;
}

PnvEntitySettings::Values* valuesOf(const OxDbObjectId& id) {
  // An id without a drawing is refused here because obtain needs a non-null database to attach its
  // reactor to.
  if (id.isNull() || id.database() == nullptr) return nullptr;
  return &records().obtain(id.database())[id];
}

}  // namespace

void PnvEntitySettings::setByte(const OxDbObjectId& id, std::uint8_t value) {
  if (Values* values = valuesOf(id)) values->byte = value;
}

void PnvEntitySettings::applyDefaults(const OxDbObjectId& id, const PnvCreationContext&) {
  // The commands of this family give no defaults of their own: the object's record is made
  // with the cleared values.
  if (valuesOf(id) != nullptr && !PnvEntityFlags::stored(id)) PnvEntityFlags::store(id, std::pair{false, false});
}

PnvEntitySettings::Values PnvEntitySettings::get(const OxDbObjectId& id) {
  const Settings* settings = records().find(id.database());
  if (settings == nullptr) return {};
  const auto it = settings->find(id);
  return it == settings->end() ? Values{} : it->second;
}

void PnvEntitySettings::copyOwnData(const OxDbObjectId& from, const OxDbObjectId& to) {
  if (from.isNull() || to.isNull() || to.database() == nullptr) return;
  PnvEntityFlags::store(to, PnvEntityFlags::stored(from));
  const Settings* source = records().find(from.database());
  const auto found = source != nullptr ? source->find(from) : Settings::const_iterator();
  if (source != nullptr && found != source->end()) {
    // Taken by value, so the write does not depend on the source's entry when both objects share
    // one map.
    const Values values = found->second;
    records().obtain(to.database())[to] = values;
  } else if (Settings* target = records().find(to.database())) {
    // The source has no byte, so the target's old entry goes as well and get answers 0 for it
    // again.
    target->erase(to);
  }
}
