#include "system/env/ColorInterpolatorFormTex.h"

#include <cstring>

namespace
{
float SkyChannel(D3DCOLOR c, int shift)
{
    return float((c >> shift) & 0xFFu) / 255.0f;
}

DWORD SkyChannelByte(float x)
{
    if (x >= 1.0f) return 255;
    if (!(x > 0.0f)) return 0;
    return static_cast<DWORD>(x * 255.0f + 0.5f);
}

int SampleIndexAt(float t, float* x)
{
    *x = 239.0f * t / 86400.0f;
    if (!(*x >= 0.0f)) *x = 0.0f;
    int i = static_cast<int>(*x);
    if (i > 239)
    {
        i = 239;
        *x = 239.0f;
    }
    return i;
}
}  // namespace

D3DCOLOR SkyColorFromFloats(const D3DXCOLOR& c)
{
    return (SkyChannelByte(c.a) << 24) | (SkyChannelByte(c.r) << 16) | (SkyChannelByte(c.g) << 8) | SkyChannelByte(c.b);
}

D3DXCOLOR SkyColorToFloats(D3DCOLOR c)
{
    return D3DXCOLOR(SkyChannel(c, 16), SkyChannel(c, 8), SkyChannel(c, 0), SkyChannel(c, 24));
}

int CColorInterpolatorFormTex::LoadFromTexture(IDirect3DTexture8* texture, int row)
{
    if (!texture || row < 0) return 1;
    D3DSURFACE_DESC desc{};
    if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Format != D3DFMT_A8R8G8B8 || desc.Width < UINT(kNumSamples) ||
        UINT(row) >= desc.Height)
        return 1;
    D3DLOCKED_RECT locked{};
    if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 1;
    std::memcpy(m_Samples.data(), static_cast<const uint8_t*>(locked.pBits) + size_t(row) * size_t(locked.Pitch),
                sizeof(D3DCOLOR) * kNumSamples);
    texture->UnlockRect(0);
    return 0;
}

void CColorInterpolatorFormTex::GetColor(D3DXCOLOR* out, float t, int) const
{
    float x;
    const int i = SampleIndexAt(t, &x);
    const int j = i >= 239 ? 239 : i + 1;
    const D3DXCOLOR a = SkyColorToFloats(m_Samples[size_t(i)]), b = SkyColorToFloats(m_Samples[size_t(j)]);
    const float f = x - float(i);
    *out = D3DXCOLOR(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f);
}

void CColorInterpolatorFormTex::GetNearestColor(D3DXCOLOR* out, float t) const
{
    float x;
    *out = SkyColorToFloats(m_Samples[size_t(SampleIndexAt(t, &x))]);
}
