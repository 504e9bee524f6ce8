#pragma once
// The allocation counter of the test helpers, under the name the core tests use.

#include "testing/allocation_counter.h"

namespace systest
{
using kvtest::AllocationCount;
}  // namespace systest
