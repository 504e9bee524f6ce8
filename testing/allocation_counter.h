#pragma once
// Counts the operator new calls of the calling thread. Linking kvtesting_alloc replaces the
// global operator new and delete of the test program (malloc and free underneath).

#include <cstdint>

namespace kvtest
{
uint64_t AllocationCount();
}  // namespace kvtest
