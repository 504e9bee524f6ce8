#include <cstdio>
#include <cstring>

#include "vantor/Vantor.h"
#include "win32/host_path.h"

namespace
{
constexpr UINT kHeaderBytes = 54;

UINT RowBytes(UINT width)
{
    return (width * 3 + 3) & ~3u;
}

bool Supported(D3DFORMAT f)
{
    return f == D3DFMT_A8R8G8B8 || f == D3DFMT_X8R8G8B8 || f == D3DFMT_R5G6B5 || f == D3DFMT_X1R5G5B5 ||
           f == D3DFMT_A1R5G5B5;
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint8_t Widen(uint32_t v, int bits)
{
    return static_cast<uint8_t>((v << (8 - bits)) | (v >> (2 * bits - 8)));
}
}  // namespace

UINT Vantor_GetSaveBMPNeedBufferSize(UINT width, UINT height, INT, D3DFORMAT format)
{
    if (width == 0 || height == 0 || width > 16384 || height > 16384 || !Supported(format)) return 0;
    return kHeaderBytes + RowBytes(width) * height;
}

HRESULT Vantor_SaveBMP(const char* file, UINT width, UINT height, const void* bits, INT pitch, D3DFORMAT format,
                       void* buffer)
{
    UINT size = Vantor_GetSaveBMPNeedBufferSize(width, height, pitch, format);
    UINT bpp = (format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8) ? 4 : 2;
    if (!file || !bits || !buffer || size == 0 || pitch < static_cast<INT>(width * bpp)) return E_INVALIDARG;
    auto* out = static_cast<uint8_t*>(buffer);
    std::memset(out, 0, size);
    out[0] = 'B', out[1] = 'M';
    Put32(out + 2, size);
    Put32(out + 10, kHeaderBytes);
    Put32(out + 14, 40);
    Put32(out + 18, width);
    Put32(out + 22, height);
    Put16(out + 26, 1);
    Put16(out + 28, 24);
    Put32(out + 34, size - kHeaderBytes);
    for (UINT y = 0; y < height; ++y)
    {
        const auto* src = static_cast<const uint8_t*>(bits) + size_t(y) * static_cast<size_t>(pitch);
        uint8_t* dst = out + kHeaderBytes + size_t(height - 1 - y) * RowBytes(width);
        for (UINT x = 0; x < width; ++x, dst += 3)
        {
            if (bpp == 4)
            {
                dst[0] = src[x * 4], dst[1] = src[x * 4 + 1], dst[2] = src[x * 4 + 2];
                continue;
            }
            uint16_t p;
            std::memcpy(&p, src + x * 2, 2);
            if (format == D3DFMT_R5G6B5)
            {
                dst[0] = Widen(p & 31, 5), dst[1] = Widen((p >> 5) & 63, 6), dst[2] = Widen(p >> 11, 5);
            }
            else
            {
                dst[0] = Widen(p & 31, 5), dst[1] = Widen((p >> 5) & 31, 5), dst[2] = Widen((p >> 10) & 31, 5);
            }
        }
    }
    std::FILE* f = std::fopen(plat::HostPath(file).c_str(), "wb");
    if (!f) return E_FAIL;
    bool ok = std::fwrite(out, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    return ok ? S_OK : E_FAIL;
}
