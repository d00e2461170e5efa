// EvInsertFixUp.h — the framework's fix-up of its objects after one drawing is inserted into another.
#pragma once
#include <cstdint>

#include "ox/OxadErrorStatus.h"

class OxDbDatabase;
class OxDbIdMapping;
class OxRxClass;

// Modules hand each insert to the framework: it settles the objects of its records that
// came in with the inserted drawing. It keeps what the last call asked for, which is all a
// module can see of it.
class EvInsertFixUp {
public:
  struct Call {
    const OxRxClass* ownerClass = nullptr;
    const OxDbIdMapping* map = nullptr;
    std::int64_t flags = 0;
    const OxDbDatabase* target = nullptr;
    // Pairs of the map whose clone is of the owner class (or derived from it).
    std::size_t ownerClones = 0;
  };

  // eInvalidInput without an owner class or target drawing; eOk otherwise.
  static Oxad::ErrorStatus fixUp(const OxRxClass* ownerClass, const OxDbIdMapping& map, std::int64_t flags,
                                 OxDbDatabase* target);
  static const Call& lastCall();
  static std::size_t callCount();
};
