#include <vector>

#include "vantor/DynamicTerrain.h"
#include "vantor/Texture.h"
#include "vantor/TextureMng.h"

namespace
{
// Position, the block's texture coordinates and the light texture's (0-1 across the block).
struct SDTGridVertex
{
    float x, y, z;
    float u0, v0, u1, v1;
};
static_assert(sizeof(SDTGridVertex) == 28);
constexpr DWORD kDTGridVertexFvf = D3DFVF_XYZ | D3DFVF_TEX2;
constexpr int kDTGridSide = 5;

struct SDTOutlyingVertex
{
    float x, y, z;
};
constexpr DWORD kDTOutlyingVertexFvf = D3DFVF_XYZ;

IDirect3DTexture8* DtD3DTexture(const CTexture* texture)
{
    return texture ? texture->GetD3DTexture() : nullptr;
}
}  // namespace

HRESULT CDynamicTerrain::Render(IDirect3DDevice8* device, const D3DXMATRIX* world, const void* shader)
{
    (void)shader;
    m_dwLastRenderedBlocks = 0;
    if (!m_bBuilt || !device) return E_FAIL;
    if (world) device->SetTransform(D3DTS_WORLD, world);
    device->SetVertexShader(kDTGridVertexFvf);
    const float cellW = m_fBlockWidth / (kDTGridSide - 1), cellH = m_fBlockHeight / (kDTGridSide - 1);
    std::vector<SDTGridVertex> vertices;
    vertices.reserve(16 * 6);
    HRESULT result = S_OK;
    auto draw = [&](const CDynamicTerrainBlock* block)
    {
        if (!block) return;
        const SDynamicTerrainBlockInit_NoDiffuse& init = block->GetInit();
        const float x0 = static_cast<float>(block->GetBlockX()) * m_fBlockWidth;
        const float z0 = static_cast<float>(block->GetBlockZ()) * m_fBlockHeight;
        auto vertex = [&](int i, int j)
        {
            const int k = j * kDTGridSide + i;
            const float fi = static_cast<float>(i) / (kDTGridSide - 1), fj = static_cast<float>(j) / (kDTGridSide - 1);
            return SDTGridVertex{x0 + static_cast<float>(i) * cellW,
                                 init.fHeights[k],
                                 z0 + static_cast<float>(j) * cellH,
                                 init.aTexCoords[k].u,
                                 init.aTexCoords[k].v,
                                 fi,
                                 1.0f - fj};
        };
        vertices.clear();
        for (int j = 0; j + 1 < kDTGridSide; ++j)
            for (int i = 0; i + 1 < kDTGridSide; ++i)
            {
                const SDTGridVertex a = vertex(i, j), b = vertex(i, j + 1), c = vertex(i + 1, j + 1),
                                    d = vertex(i + 1, j);
                vertices.insert(vertices.end(), {a, b, c, a, c, d});
            }
        CTexture* base = nullptr;
        if (m_TextureCfg.pTextureMng && block->GetTextureID() != 0xFFFFFFFFu)
            base = m_TextureCfg.pTextureMng->TryQueryTexture(block->GetTextureID());
        device->SetTexture(0, DtD3DTexture(base));
        if (m_bLightTexture) device->SetTexture(1, DtD3DTexture(block->GetLightTexture()));
        const HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size() / 3),
                                                   vertices.data(), sizeof(SDTGridVertex));
        if (FAILED(hr))
            result = hr;
        else
            ++m_dwLastRenderedBlocks;
    };
    for (const CDynamicTerrainBlock* block : m_Visible) draw(block);
    for (const CDynamicTerrainBlock* block : m_ExternVisible) draw(block);
    device->SetTexture(0, nullptr);
    if (m_bLightTexture) device->SetTexture(1, nullptr);
    return result;
}

HRESULT CDynamicTerrain::RenderOutlying(IDirect3DDevice8* device, const D3DXMATRIX* world)
{
    if (!m_bBuilt || !device) return E_FAIL;
    if (m_VisibleOutlying.empty()) return S_OK;
    const float rate = static_cast<float>(m_OutlyingCfg.nBlockSizeRate > 0 ? m_OutlyingCfg.nBlockSizeRate : 1);
    const float w = m_fBlockWidth * rate, h = m_fBlockHeight * rate;
    std::vector<SDTOutlyingVertex> vertices;
    vertices.reserve(m_VisibleOutlying.size() * 6);
    for (const CDTOutlyingBlock* block : m_VisibleOutlying)
    {
        if (!block) continue;
        const float* y = block->GetInit().fHeights;
        const float x0 = static_cast<float>(block->GetX()) * w, z0 = static_cast<float>(block->GetZ()) * h;
        const SDTOutlyingVertex a{x0, y[0], z0}, b{x0, y[1], z0 + h}, c{x0 + w, y[2], z0 + h}, d{x0 + w, y[3], z0};
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }
    if (vertices.empty()) return S_OK;
    if (world) device->SetTransform(D3DTS_WORLD, world);
    device->SetVertexShader(kDTOutlyingVertexFvf);
    device->SetTexture(0, nullptr);
    return device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size() / 3), vertices.data(),
                                   sizeof(SDTOutlyingVertex));
}
