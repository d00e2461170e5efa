// PnvCreationContext.h — what the base module knows about the command that creates an object, and the settings it gives new objects.
#pragma once
#include <cstdint>
#include <string>

#include "ox/OxDbObjectId.h"

// The creating command's context: the name it gives the new object and its two numbers
// (-1 outside a command).
struct PnvCreationContext {
  std::wstring name;
  std::int32_t first = -1;
  std::int32_t second = -1;
};

// The base module's per-object entity settings: the one-byte setting, kept in memory per
// drawing, beside the two-flag setting that PnvEntityFlags keeps.
class PnvEntitySettings {
public:
  struct Values {
    std::uint8_t byte = 0;
  };
  static void setByte(const OxDbObjectId& id, std::uint8_t value);
  // The context's defaults: the object's settings exist, both of its two flags clear and the
  // byte 0 unless set before.
  static void applyDefaults(const OxDbObjectId& id, const PnvCreationContext& context);
  static Values get(const OxDbObjectId& id);
  // These settings and the two flags are the base module's own data of an object, which the
  // object's record does not carry: a module that copies one object's data onto another lets
  // the base module copy them too. The target's become the source's (none when the source
  // has none); nothing when either id is null.
  static void copyOwnData(const OxDbObjectId& from, const OxDbObjectId& to);
};
