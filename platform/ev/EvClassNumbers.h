// EvClassNumbers.h — the framework's 16-bit numbers of runtime classes.
#pragma once
#include <cstdint>

class OxRxClass;

// The framework numbers the classes of the modules it serves: a class gets the next
// free number (from 1) the first time it is asked for and keeps it for the life of the
// process, so the number stays the same while the module is loaded. 0 for no class; 0
// also once all 65,535 numbers are taken.
class EvClassNumbers {
public:
  static std::uint16_t numberOf(const OxRxClass* cls);
};
