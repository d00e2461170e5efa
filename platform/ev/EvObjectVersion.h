// EvObjectVersion.h — the framework's current object version.
#pragma once
#include <cstdint>

// Every class of the framework's modules files new objects at this version and compares
// the versions it reads against it. It is at least the highest version any reader tests.
inline constexpr std::int16_t kEvCurrentObjectVersion = 1214;

inline std::int16_t evCurrentObjectVersion() { return kEvCurrentObjectVersion; }
