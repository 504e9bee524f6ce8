#pragma once
// Device states the library's own drawing changes (blending, tests, stage 0, the texture,
// the vertex format and the world transform), taken and put back. Plain data, so that an
// owner that copies itself byte for byte stays valid.

#include <cstddef>
#include <iterator>

#include "d3d8/D3D8.h"

struct SVantorSavedStates
{
    static constexpr D3DRENDERSTATETYPE kRender[] = {
        D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,  D3DRS_DESTBLEND, D3DRS_ALPHATESTENABLE, D3DRS_ZENABLE,
        D3DRS_ZWRITEENABLE,     D3DRS_FOGENABLE, D3DRS_CULLMODE,  D3DRS_LIGHTING,        D3DRS_FILLMODE};
    static constexpr D3DTEXTURESTAGESTATETYPE kStage[] = {
        D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2, D3DTSS_ALPHAOP,   D3DTSS_ALPHAARG1,
        D3DTSS_ALPHAARG2, D3DTSS_MINFILTER, D3DTSS_MAGFILTER, D3DTSS_MIPFILTER, D3DTSS_TEXCOORDINDEX};

    DWORD render[std::size(kRender)];
    DWORD stage[std::size(kStage)];
    DWORD stage1ColorOp;
    DWORD fvf;
    IDirect3DBaseTexture8* texture;  // one reference while saved
    D3DMATRIX world;

    void Save(IDirect3DDevice8* d)
    {
        for (size_t i = 0; i < std::size(kRender); ++i) d->GetRenderState(kRender[i], &render[i]);
        for (size_t i = 0; i < std::size(kStage); ++i) d->GetTextureStageState(0, kStage[i], &stage[i]);
        d->GetTextureStageState(1, D3DTSS_COLOROP, &stage1ColorOp);
        d->GetVertexShader(&fvf);
        texture = nullptr;
        d->GetTexture(0, &texture);
        d->GetTransform(D3DTS_WORLD, &world);
    }

    void Restore(IDirect3DDevice8* d)
    {
        for (size_t i = 0; i < std::size(kRender); ++i) d->SetRenderState(kRender[i], render[i]);
        for (size_t i = 0; i < std::size(kStage); ++i) d->SetTextureStageState(0, kStage[i], stage[i]);
        d->SetTextureStageState(1, D3DTSS_COLOROP, stage1ColorOp);
        d->SetVertexShader(fvf);
        d->SetTexture(0, texture);
        if (texture) texture->Release();
        texture = nullptr;
        d->SetTransform(D3DTS_WORLD, &world);
    }
};

// Screen overlays: alpha blended over the target, solid, without depth, fog, culling or
// lighting.
inline void VantorSetOverlayStates(IDirect3DDevice8* d)
{
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
}

// Saves on construction and restores on destruction.
class CVantorStateGuard
{
public:
    explicit CVantorStateGuard(IDirect3DDevice8* d) : m_d(d) { m_saved.Save(d); }
    ~CVantorStateGuard() { m_saved.Restore(m_d); }
    CVantorStateGuard(const CVantorStateGuard&) = delete;
    CVantorStateGuard& operator=(const CVantorStateGuard&) = delete;

private:
    IDirect3DDevice8* m_d;
    SVantorSavedStates m_saved;
};
