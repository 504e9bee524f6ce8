#pragma once
// SFileVersion: a program file's version as two 32-bit words, zero when constructed.

#include <cstdint>

#pragma pack(push, 1)
struct SFileVersion
{
    uint32_t dwVersionMS = 0;  // major and minor
    uint32_t dwVersionLS = 0;  // build and revision
};
#pragma pack(pop)

static_assert(sizeof(SFileVersion) == 8);
