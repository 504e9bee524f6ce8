#pragma once
// Copying a few bytes whose count is known only at run time, without a library call: for the
// texts and records of messages, where the call costs more than the copy.

#include <cstdint>
#include <cstring>

// Copies `size` bytes; the ranges must not overlap. Up to 256 bytes by overlapping moves of
// 16, 8, 4 or 2 bytes, each inside both ranges; more through memcpy.
inline void CopyShortBytes(uint8_t* out, const uint8_t* in, size_t size)
{
    const auto move = [](uint8_t* to, const uint8_t* from, auto chunk)
    {
        std::memcpy(&chunk, from, sizeof(chunk));
        std::memcpy(to, &chunk, sizeof(chunk));
    };
    struct S16
    {
        uint64_t a, b;
    };
    if (size > 256)
    {
        std::memcpy(out, in, size);
    }
    else if (size >= 16)
    {
        size_t at = 0;
        for (; at + 32 <= size; at += 32)
        {
            move(out + at, in + at, S16{});
            move(out + at + 16, in + at + 16, S16{});
        }
        if (at + 16 < size) move(out + at, in + at, S16{});
        move(out + size - 16, in + size - 16, S16{});
    }
    else if (size >= 8)
    {
        move(out, in, uint64_t{});
        move(out + size - 8, in + size - 8, uint64_t{});
    }
    else if (size >= 4)
    {
        move(out, in, uint32_t{});
        move(out + size - 4, in + size - 4, uint32_t{});
    }
    else if (size >= 2)
    {
        move(out, in, uint16_t{});
        move(out + size - 2, in + size - 2, uint16_t{});
    }
    else if (size == 1)
    {
        *out = *in;
    }
}
