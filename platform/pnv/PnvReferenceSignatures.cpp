// PnvReferenceSignatures.cpp — signatures per drawing.
#include "pnv/PnvReferenceSignatures.h"

#include <map>

#include "pnv/PnvDatabaseRecords.h"

namespace {

// Stores one 64-bit signature per object id in a map for each database. A later signature
// overwrites the earlier one, and an id without a database is silently ignored. Reading adds no
// entry, so a stored 0 stays distinct from none.
PnvDatabaseRecords<std::map<OxDbObjectId, std::uint64_t>>& signatures() {
  static auto* records = new PnvDatabaseRecords<std::map<OxDbObjectId, std::uint64_t>>;  // databases may outlive statics
  return *records;
}

}  // namespace

void PnvReferenceSignatures::setSignature(const OxDbObjectId& id, std::uint64_t signature) {
  if (id.database() != nullptr) signatures().obtain(id.database())[id] = signature;
}

std::optional<std::uint64_t> PnvReferenceSignatures::signatureOf(const OxDbObjectId& id) {
  const auto* byId = signatures().find(id.database());
  if (byId == nullptr) return std::nullopt;
  const auto it = byId->find(id);
  if (it == byId->end()) return std::nullopt;
  return it->second;
}
