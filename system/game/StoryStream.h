#pragma once
// Plain-byte reads and writes of the story file: 32-bit little-endian integers and raw bytes
// over standard streams, and the bytes a stream has left.

#include <cstdint>
#include <istream>
#include <ostream>

namespace story_io
{
inline void PutI32(std::ostream& out, int32_t value)
{
    const uint32_t u = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                           static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
    out.write(bytes, 4);
}

// False on a short read (the value untouched).
inline bool GetI32(std::istream& in, int32_t& value)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                 (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
    return true;
}

inline bool GetBytes(std::istream& in, void* buffer, int32_t count)
{
    return count == 0 || static_cast<bool>(in.read(static_cast<char*>(buffer), count));
}

// Bytes between the read position and the end; 0 for a failed stream.
inline int64_t BytesLeft(std::istream& in)
{
    if (!in) return 0;
    const std::streampos pos = in.tellg();
    if (pos == std::streampos(-1)) return 0;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(pos);
    if (end == std::streampos(-1) || !in) return 0;
    return static_cast<int64_t>(end - pos);
}
}  // namespace story_io
