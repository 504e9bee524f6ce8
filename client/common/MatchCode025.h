#pragma once
// MatchCode025: 1 for the codes 0, 2 and 5, else 0.

#include <cstdint>

int MatchCode025(int32_t code);
