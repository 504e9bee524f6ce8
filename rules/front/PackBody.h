#pragma once
// The little-endian body of a pack to one client, built field by field.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class CPackBody
{
public:
    CPackBody& u8(uint8_t v)
    {
        m_bytes.push_back(v);
        return *this;
    }
    CPackBody& u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    CPackBody& i32(int32_t v) { return u32(static_cast<uint32_t>(v)); }
    CPackBody& f32(float v)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof(bits));
        return u32(bits);
    }
    // The UTF-16 units, without a terminator.
    CPackBody& text(const std::u16string& s)
    {
        for (char16_t c : s)
        {
            m_bytes.push_back(static_cast<uint8_t>(c));
            m_bytes.push_back(static_cast<uint8_t>(c >> 8));
        }
        return *this;
    }

    const uint8_t* data() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    uint16_t size() const { return static_cast<uint16_t>(m_bytes.size()); }
    const std::vector<uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
