#pragma once
// Counts the operator new calls of the test program (all threads).

#include <cstdint>

namespace systest
{
uint64_t AllocationCount();
}  // namespace systest
