#include <cmath>
#include <vector>

#include "vantor/DynamicTerrain.h"

namespace
{
// Position, colour, the block's own coordinates (0-1 across it) and world coordinates for
// a tiling texture.
struct SDTWaterVertex
{
    float x, y, z;
    DWORD color;
    float u0, v0, u1, v1;
};
static_assert(sizeof(SDTWaterVertex) == 32);
constexpr DWORD kDTWaterVertexFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;
constexpr float kDTWaterWorldTexScale = 1.0f / 16.0f;

float WaveTerm(float length, float speed, float amplitude, float pos, float time, float* slope)
{
    if (!(length > 0.001f))
    {
        *slope = 0.0f;
        return 0.0f;
    }
    const float k = 2.0f * D3DX_PI / length;
    const float phase = k * (pos - speed * time);
    *slope = amplitude * k * std::cos(phase);
    return amplitude * std::sin(phase);
}
}  // namespace

void CDynamicTerrain::WaveAt(const SDTWaterWave& wave, float time, float x, float z, float* height, float* slopeX,
                             float* slopeZ)
{
    const float* v = wave.fValues;
    const float hx = WaveTerm(v[0], v[2], v[4], x, time, slopeX);
    const float hz = WaveTerm(v[1], v[3], v[5], z, time, slopeZ);
    *height = hx + hz;
}

void CDynamicTerrain::FrameMoveAllWater(float time)
{
    if (std::isfinite(time)) m_fWaterTime = time;
}

void CDynamicTerrain::InquireWaterWave(float& height, float& slopeX, float& slopeZ, float x, float z) const
{
    height = slopeX = slopeZ = 0.0f;
    if (!m_bBuilt || !std::isfinite(x) || !std::isfinite(z)) return;
    const float bx = std::floor(x / m_fBlockWidth), bz = std::floor(z / m_fBlockHeight);
    if (!(std::fabs(bx) < 1.0e9f && std::fabs(bz) < 1.0e9f)) return;
    const CDynamicTerrainBlock* block = FindBlock(static_cast<int>(bx), static_cast<int>(bz));
    const SDTBWaterInit* water = block ? block->GetWaterInit() : nullptr;
    if (!water || !water->bWave) return;
    const SDTWaterWave* wave = GetWaterWave(water->byWaterID);
    if (wave) WaveAt(*wave, m_fWaterTime, x, z, &height, &slopeX, &slopeZ);
}

HRESULT CDynamicTerrain::RenderWater(IDirect3DDevice8* device, uint8_t waterID, const D3DXMATRIX* world,
                                     const void* shader)
{
    (void)shader;
    m_dwLastWaterQuads = 0;
    if (!m_bBuilt || !device) return E_FAIL;
    std::vector<SDTWaterVertex> vertices;
    auto add = [&](const CDynamicTerrainBlock* block)
    {
        const SDTBWaterInit* water = block ? block->GetWaterInit() : nullptr;
        if (!water || water->byWaterID != waterID) return;
        const SDTWaterWave* wave = water->bWave ? GetWaterWave(waterID) : nullptr;
        const float x0 = static_cast<float>(block->GetBlockX()) * m_fBlockWidth;
        const float z0 = static_cast<float>(block->GetBlockZ()) * m_fBlockHeight;
        auto corner = [&](float cu, float cv)
        {
            SDTWaterVertex v;
            v.x = x0 + cu * m_fBlockWidth;
            v.z = z0 + cv * m_fBlockHeight;
            v.y = water->fAltitude;
            if (wave)
            {
                float h = 0.0f, sx = 0.0f, sz = 0.0f;
                WaveAt(*wave, m_fWaterTime, v.x, v.z, &h, &sx, &sz);
                v.y += h;
            }
            v.color = water->dwColor;
            v.u0 = cu;
            v.v0 = 1.0f - cv;
            v.u1 = v.x * kDTWaterWorldTexScale;
            v.v1 = v.z * kDTWaterWorldTexScale;
            return v;
        };
        const SDTWaterVertex a = corner(0, 0), b = corner(0, 1), c = corner(1, 1), d = corner(1, 0);
        // Clockwise seen from above, as the terrain's own faces.
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    };
    for (const CDynamicTerrainBlock* block : m_Visible) add(block);
    for (const CDynamicTerrainBlock* block : m_ExternVisible) add(block);
    if (vertices.empty()) return S_OK;
    if (world) device->SetTransform(D3DTS_WORLD, world);
    device->SetVertexShader(kDTWaterVertexFvf);
    const UINT quads = static_cast<UINT>(vertices.size() / 6);
    const HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, quads * 2, vertices.data(), sizeof(SDTWaterVertex));
    if (SUCCEEDED(hr)) m_dwLastWaterQuads = quads;
    return hr;
}
