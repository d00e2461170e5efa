// ComVariantStatus.h — results of converting a variant value from one type to another.
#pragma once

#include <cstdint>

// A conversion either succeeds or says why not. Failures are negative, like
// every failing status of the com layer, so "succeeded" is "not negative".
enum class ComVariantStatus : std::int32_t {
  eOk = 0,
  eTypeMismatch = -1,  // the value has no form in the target type ("abc" to a number)
  eOverflow = -2,      // the value is outside the target type's range, or not finite
};

inline bool comSucceeded(ComVariantStatus status) { return static_cast<std::int32_t>(status) >= 0; }
