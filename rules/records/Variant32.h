#pragma once
// SVariant32: a 32-byte block of eight int words (enter-mode words, host command data).

#include <cstdint>

#pragma pack(push, 1)
struct SVariant32
{
    int32_t nWords[8] = {};
};
#pragma pack(pop)
static_assert(sizeof(SVariant32) == 32);
