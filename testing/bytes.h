#pragma once
// Byte-vector helpers for layout tests: build expected bytes by hand, little-endian.

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest
{
class Bytes
{
public:
    Bytes& u8(uint8_t v);
    Bytes& u16(uint16_t v);
    Bytes& u32(uint32_t v);
    Bytes& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    Bytes& u64(uint64_t v);
    Bytes& i64(int64_t v) { return u64(static_cast<uint64_t>(v)); }
    Bytes& f32(float v);
    Bytes& raw(const void* p, size_t n);
    Bytes& str(const std::string& s) { return raw(s.data(), s.size()); }
    Bytes& fill(uint8_t v, size_t n);

    const std::vector<uint8_t>& vec() const { return m_bytes; }
    const uint8_t* data() const { return m_bytes.data(); }
    size_t size() const { return m_bytes.size(); }

private:
    std::vector<uint8_t> m_bytes;
};

// Hex dump ("01 02 ff") for readable failure messages.
std::string Hex(const void* p, size_t n);
inline std::string Hex(const std::vector<uint8_t>& v)
{
    return Hex(v.data(), v.size());
}
inline std::string Hex(const Bytes& b)
{
    return Hex(b.vec());
}

// Hex dump of a record's bytes as it lies in memory, for layout checks.
template <class T>
std::string HexOf(const T& record)
{
    return Hex(&record, sizeof(T));
}
}  // namespace kvtest
