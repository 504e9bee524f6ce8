#include "testing/bytes.h"

#include <cstdio>
#include <cstring>

namespace kvtest
{
Bytes& Bytes::u8(uint8_t v)
{
    m_bytes.push_back(v);
    return *this;
}

Bytes& Bytes::u16(uint16_t v)
{
    return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8));
}

Bytes& Bytes::u32(uint32_t v)
{
    return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16));
}

Bytes& Bytes::u64(uint64_t v)
{
    return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
}

Bytes& Bytes::f32(float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
}

Bytes& Bytes::raw(const void* p, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
    return *this;
}

Bytes& Bytes::fill(uint8_t v, size_t n)
{
    m_bytes.insert(m_bytes.end(), n, v);
    return *this;
}

std::string Hex(const void* p, size_t n)
{
    std::string out;
    const auto* b = static_cast<const uint8_t*>(p);
    char buf[4];
    for (size_t i = 0; i < n; ++i)
    {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", b[i]);
        out += buf;
    }
    return out;
}
}  // namespace kvtest
