#pragma once
// Counts the operator new calls of the calling thread.

#include <cstdint>

namespace systest
{
uint64_t AllocationCount();
}  // namespace systest
