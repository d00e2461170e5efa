// PnvReferenceSignatures.h — the fingerprints the base module keeps of shared objects.
#pragma once
#include <cstdint>
#include <optional>

#include "ox/OxDbObjectId.h"

// Before a drawing is saved, modules hand the base module a 64-bit signature of each
// object it may share with other drawings; a reference copy elsewhere compares it to tell
// whether the source changed. Kept per drawing in memory.
class PnvReferenceSignatures {
public:
  static void setSignature(const OxDbObjectId& id, std::uint64_t signature);
  // The last signature handed over for the object; none when there was none.
  static std::optional<std::uint64_t> signatureOf(const OxDbObjectId& id);
};
