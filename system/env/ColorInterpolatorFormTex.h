#pragma once
// Colour curves over the day: a curve of 240 ARGB samples read from one row of a light
// texture, sample i standing for the time i × 86400 / 239 seconds after midnight.

#include <array>

#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "win32/types.h"

class CColorInterpolatorBase
{
public:
    virtual ~CColorInterpolatorBase() = default;
    // The colour at the time of day t (seconds); the int is not used.
    virtual void GetColor(D3DXCOLOR* out, float t, int) const = 0;
};

class CColorInterpolatorFormTex : public CColorInterpolatorBase
{
public:
    static constexpr int kNumSamples = 240;

    // Copies the first 240 texels of the row (level 0, locked read-only): 0, or 1 for a null
    // texture, a failed lock, a row outside the level or a level narrower than 240 texels of
    // A8R8G8B8.
    int LoadFromTexture(IDirect3DTexture8* texture, int row);
    // Interpolated between the two samples around t.
    void GetColor(D3DXCOLOR* out, float t, int) const override;
    // The sample at or below t.
    void GetNearestColor(D3DXCOLOR* out, float t) const;

    D3DCOLOR GetSample(int i) const { return i >= 0 && i < kNumSamples ? m_Samples[size_t(i)] : 0; }

private:
    std::array<D3DCOLOR, kNumSamples> m_Samples{};
};

// A packed colour from floats: 1 or more gives 255, 0 or less 0, else the integer part of
// x × 255 + 0.5, channel by channel.
D3DCOLOR SkyColorFromFloats(const D3DXCOLOR& c);
D3DXCOLOR SkyColorToFloats(D3DCOLOR c);
