#pragma once
// The profiler's time base: the performance counter and its frequency.

#include <cstdint>

namespace profile_clock
{
int64_t Now();
// Counts per second, read once and kept as a float.
float Frequency();
// Seconds between two counter values.
float Seconds(int64_t from, int64_t to);
}  // namespace profile_clock
