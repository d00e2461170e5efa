// PnNetworkPartClasses.h — the module's part classes as the land and base modules ask for them.
#pragma once
#include <cstdint>
#include <vector>

class OxRxClass;

// Class codes the land module asks about.
inline constexpr std::int32_t kPnPipeClassCode = 377131;
inline constexpr std::int32_t kPnStructureClassCode = 377132;
inline constexpr std::int32_t kPnSectionPipeNetworkClassCode = 377133;
inline constexpr std::int32_t kPnProfileNetworkPartClassCode = 377134;

// The pipe, structure, section pipe network or profile-view part class for its code:
// true with the class written; false for another code, `cls` untouched.
bool getNetworkPartClassForCode(std::int32_t code, OxRxClass** cls);
// The same as a value: null for another code or a class the host does not hold.
OxRxClass* networkPartClassForCode(std::int32_t code);

// The fourteen part and label classes the module registers with the base module at
// start-up, in their order (null for a class the host does not know).
std::vector<OxRxClass*> collectRegisteredPartClasses();

// The network class, registered with the base module beside them.
OxRxClass* networkClass();
