#include "vantor/DBuf.h"

#include <cstring>

namespace
{
uint32_t DBufExpand(uint32_t v, int bits)
{
    const uint32_t max = (1u << bits) - 1;
    return (v * 255 + max / 2) / max;
}
}  // namespace

D3DCOLOR DBUF::GetPixel(int x, int y) const
{
    if (!pBits || x < 0 || y < 0 || UINT(x) >= uWidth || UINT(y) >= uHeight) return 0;
    const uint8_t* row = static_cast<const uint8_t*>(pBits) + static_cast<ptrdiff_t>(y) * nPitch;
    if (eFormat == D3DFMT_A8R8G8B8 || eFormat == D3DFMT_X8R8G8B8)
    {
        uint32_t p;
        std::memcpy(&p, row + size_t(x) * 4, 4);
        return eFormat == D3DFMT_X8R8G8B8 ? (p | 0xFF000000u) : p;
    }
    uint16_t p;
    std::memcpy(&p, row + size_t(x) * 2, 2);
    switch (eFormat)
    {
        case D3DFMT_A4R4G4B4:
        case D3DFMT_X4R4G4B4:
        {
            const uint32_t a = eFormat == D3DFMT_A4R4G4B4 ? (p >> 12) * 17 : 255;
            return (a << 24) | (((p >> 8) & 15) * 17 << 16) | (((p >> 4) & 15) * 17 << 8) | ((p & 15) * 17);
        }
        case D3DFMT_R5G6B5:
            return 0xFF000000u | (DBufExpand(p >> 11, 5) << 16) | (DBufExpand((p >> 5) & 63, 6) << 8) |
                   DBufExpand(p & 31, 5);
        case D3DFMT_X1R5G5B5:
        case D3DFMT_A1R5G5B5:
        {
            const uint32_t a = eFormat == D3DFMT_X1R5G5B5 || (p & 0x8000) ? 255 : 0;
            return (a << 24) | (DBufExpand((p >> 10) & 31, 5) << 16) | (DBufExpand((p >> 5) & 31, 5) << 8) |
                   DBufExpand(p & 31, 5);
        }
        default:
            return 0;
    }
}
