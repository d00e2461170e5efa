// PnvCopyFlags.h — the two flags the base module keeps of an object's last copy from another.
#pragma once

class OxDbObjectId;

// When an object of the family is made a copy of another, its class clears both flags as
// its copy starts and sets them as the copy gets done; the second says the object's own
// content came from the source as well (a network copied from a network, with its parts).
// What the flags lead to is the base module's. Kept per drawing in memory; an object never
// set answers false.
class PnvCopyFlags {
public:
  static constexpr int kFirst = 1;
  static constexpr int kSecond = 2;

  static void clear(const OxDbObjectId& id);
  // Sets or clears flag kFirst or kSecond; false for the null id or another number.
  static bool set(const OxDbObjectId& id, int flag, bool on);
  static bool isSet(const OxDbObjectId& id, int flag);
};
