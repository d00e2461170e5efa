// PnvNewObjects.h — the base module's per-drawing registry of objects new in this session.
#pragma once
#include <cstdint>
#include <vector>

#include "ox/OxDbObjectId.h"

class OxDbDatabase;

// The family's objects that joined a drawing since it was opened, each with the two
// numbers of the creation context it came from (-1 and -1 outside one), in order.
class PnvNewObjects {
public:
  struct Entry {
    OxDbObjectId id;
    std::int32_t first = -1;
    std::int32_t second = -1;
  };
  // Notes the object of the id in its drawing; nothing for the null id.
  static void note(const OxDbObjectId& id, std::int32_t first = -1, std::int32_t second = -1);
  // The drawing's entries; empty for a drawing without any.
  static std::vector<Entry> entries(const OxDbDatabase* db);
  // Whether the object of the id was noted in its drawing (it is new in this session).
  static bool isNew(const OxDbObjectId& id);
};
