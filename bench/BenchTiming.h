// BenchTiming.h — the timing helpers of the benchmarks that report a ratio to a baseline.
#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

namespace benchtiming {

// Seconds since `start`.
inline double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of the samples (the upper one of an even count).
inline double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace benchtiming
