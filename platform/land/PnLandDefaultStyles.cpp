// PnLandDefaultStyles.cpp — the default style of a kind: the first of its collection.
#include "land/PnLandDefaultStyles.h"

#include "ev/EvOpenScope.h"
#include "land/PnDbLabelStyle.h"
#include "land/PnDbLabelStyleNode.h"
#include "pnv/PnvDatabaseRecords.h"

namespace {

// Finds a kind's default style, for label kinds and table kinds alike, as the first id in that
// kind's style collection. Table lookups also append their kind to a list kept per drawing. The
// append comes before the lookup, so a kind that got the null id is listed too, and a kind asked
// for twice appears twice.
PnvDatabaseRecords<std::vector<std::uint32_t>>& tableLookups() {
  static auto* records = new PnvDatabaseRecords<std::vector<std::uint32_t>>;  // databases may outlive statics
  return *records;
}

OxDbObjectId firstStyle(OxDbDatabase* db, std::uint32_t kind, int flags) {
  if (db == nullptr || flags != PnLandDefaultStyles::kDefaultFlag) return OxDbObjectId::kNull;
  EvReadScope<PnDbLabelStyleNode> collection(PnDbLabelStyle::getCollectionId(db, kind, false));
  if (!collection.isOpen()) return OxDbObjectId::kNull;
  const std::vector<OxDbObjectId> styles = collection->getStyleIds();
  // Order in the collection decides the default; front() needs the empty check before it.
  return styles.empty() ? OxDbObjectId::kNull : styles.front();
}

}  // namespace

OxDbObjectId PnLandDefaultStyles::labelStyleId(OxDbDatabase* db, std::uint32_t kind, int flags, int /*purpose*/) {
  return firstStyle(db, kind, flags);
}

OxDbObjectId PnLandDefaultStyles::tableStyleId(OxDbDatabase* db, std::uint32_t kind, int flags) {
  if (db != nullptr) tableLookups().obtain(db).push_back(kind);
  return firstStyle(db, kind, flags);
}

std::vector<std::uint32_t> PnLandDefaultStyles::tableKindsAsked(const OxDbDatabase* db) {
  const std::vector<std::uint32_t>* asked = tableLookups().find(db);
  // Returned by value, so later lookups do not alter the caller's list.
  return asked != nullptr ? *asked : std::vector<std::uint32_t>{};
}
