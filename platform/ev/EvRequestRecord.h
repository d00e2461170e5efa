// EvRequestRecord.h — a request the framework hands an object to answer with a value.
#pragma once
#include <cstdint>

// The framework asks objects for values it names by type and kind; the object answers
// the value or 0 when the request is not one it serves.
struct EvRequestRecord {
  std::int64_t value = 0;
  std::int32_t type = 0;
  std::uint8_t flag = 0;
  std::uint8_t kind = 0;
};
