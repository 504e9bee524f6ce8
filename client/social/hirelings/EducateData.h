#pragma once
// SEducateData: the bodyguard education record, nine words, all 0 when made.

#include <cstdint>

struct SEducateData
{
    int32_t nTenancy[2] = {};  // 1: the rented cell is active
    int32_t nUnused[5] = {};
    int32_t bTraining = 0;  // 1 while a run goes on
    int32_t nCells = 0;     // ordinary training cells shown, 1-5
};
static_assert(sizeof(SEducateData) == 36);
