#pragma once
// DWORD128: an unsigned 128-bit value of four 32-bit words, word 0 the least significant.
// Kept as part of the base library's interface: nothing in the program calls it; only its tests
// and a fuzz target reach it.

#include <cstddef>
#include <cstdint>

#include "win32/types.h"

#pragma pack(push, 1)
struct DWORD128
{
    DWORD dwValue[4];

    DWORD128() : dwValue{0, 0, 0, 0} {}
    DWORD128(const DWORD128&) = default;
    DWORD128& operator=(const DWORD128&) = default;

    // Words 0 and 1 from the value, words 2 and 3 cleared.
    DWORD128& operator=(uint64_t v)
    {
        dwValue[0] = static_cast<DWORD>(v);
        dwValue[1] = static_cast<DWORD>(v >> 32);
        dwValue[2] = 0;
        dwValue[3] = 0;
        return *this;
    }
    // Words 0 and 1.
    operator uint64_t() const { return Low(); }

    bool operator==(const DWORD128& o) const
    {
        return dwValue[0] == o.dwValue[0] && dwValue[1] == o.dwValue[1] && dwValue[2] == o.dwValue[2] &&
               dwValue[3] == o.dwValue[3];
    }
    bool operator!=(const DWORD128& o) const { return !(*this == o); }
    // Unsigned order: the high half first, then the low half.
    bool operator<(const DWORD128& o) const { return High() != o.High() ? High() < o.High() : Low() < o.Low(); }
    bool operator>(const DWORD128& o) const { return o < *this; }

private:
    uint64_t Low() const { return (static_cast<uint64_t>(dwValue[1]) << 32) | dwValue[0]; }
    uint64_t High() const { return (static_cast<uint64_t>(dwValue[3]) << 32) | dwValue[2]; }
};
#pragma pack(pop)

static_assert(sizeof(DWORD128) == 16);
static_assert(offsetof(DWORD128, dwValue) == 0);
