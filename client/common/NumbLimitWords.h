#pragma once
// The words a number box's window shows when the person typed a value beyond what the box takes:
// "At most N." above the range, "At least N." below it.

#include <cstdint>

void ShowNumbLimitWords(int64_t typed, int64_t min, int64_t max);
