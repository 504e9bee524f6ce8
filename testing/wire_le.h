#pragma once
// Little-endian fields appended to a packet's or a record's bytes, as the wire carries them, and
// read back from them.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvtest
{
inline void PutU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, static_cast<uint16_t>(v));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}
// A value in signed steps of 1/`steps`, rounded half up, as the unit records carry places.
inline void PutSteps(std::vector<uint8_t>& out, float v, float steps)
{
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::floor(v * steps + 0.5f))));
}
inline void PutF32(std::vector<uint8_t>& out, float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    PutU32(out, bits);
}
// The field at `at`; 0 when the bytes end before it.
inline uint16_t LoadU16(const std::vector<uint8_t>& b, size_t at)
{
    return at + 2 <= b.size() ? static_cast<uint16_t>(b[at] | b[at + 1] << 8) : 0;
}
inline uint32_t LoadU32(const std::vector<uint8_t>& b, size_t at)
{
    return at + 4 <= b.size() ? uint32_t{LoadU16(b, at)} | uint32_t{LoadU16(b, at + 2)} << 16 : 0;
}
}  // namespace kvtest
