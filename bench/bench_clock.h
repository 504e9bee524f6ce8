#pragma once
// The monotonic clock in seconds, for the benchmarks that time a baseline by hand.

#include <ctime>

inline double BenchNowSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
