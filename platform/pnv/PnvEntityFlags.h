// PnvEntityFlags.h — the base module's two-flag setting of an entity.
#pragma once
#include <optional>
#include <utility>

class OxDbEntity;
class OxDbObjectId;

// The base module keeps two flags about each entity of the family (whether its graphics
// and its derived data are current). Modules clear them when an entity's dependents must
// be rebuilt: in set mode only the flags change; in touch mode the entity is also marked
// modified (it must be open for write), so the host treats it as changed and redraws it.
class PnvEntityFlags {
public:
  static constexpr int kTouchMode = 0;
  static constexpr int kSetMode = 1;

  // Stores both flags of a database-resident entity; in touch mode the entity is marked
  // modified as well. False for an entity outside a database (or none), or when touch
  // mode cannot mark it.
  static bool setFlags(OxDbEntity* entity, bool first, bool second, int mode);
  // The stored flags; both true for an entity that was never set.
  static bool firstFlag(const OxDbEntity* entity);
  static bool secondFlag(const OxDbEntity* entity);

  // The same store by object id, for the base module's services that carry an object's own
  // data to another (PnvEntitySettings::copyOwnData): the flags as stored (first, second),
  // none when never set; storing none forgets them. Nothing for the null id.
  using Stored = std::optional<std::pair<bool, bool>>;
  static Stored stored(const OxDbObjectId& id);
  static void store(const OxDbObjectId& id, Stored flags);
};
