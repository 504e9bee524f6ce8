#include "EffectDrawState.h"

#include <algorithm>
#include <cmath>

#include "tress/TressEffectData.h"

CEffectDrawState::CEffectDrawState(IDirect3DDevice8* dev, const D3DXMATRIX* texMatrix) : m_dev(dev)
{
    dev->GetTransform(D3DTS_WORLD, &m_world);
    dev->GetTransform(D3DTS_TEXTURE0, &m_texTransform);
    dev->GetVertexShader(&m_shader);
    for (size_t i = 0; i < std::size(kStates); ++i) dev->GetRenderState(kStates[i], &m_states[i]);
    for (size_t i = 0; i < std::size(kStageStates); ++i)
        dev->GetTextureStageState(0, kStageStates[i], &m_stageStates[i]);
    dev->GetTexture(0, &m_texture);

    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    if (texMatrix)
    {
        dev->SetTransform(D3DTS_TEXTURE0, texMatrix);
        dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    }
    else
    {
        dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    }
}

CEffectDrawState::~CEffectDrawState()
{
    m_dev->SetTransform(D3DTS_WORLD, &m_world);
    m_dev->SetTransform(D3DTS_TEXTURE0, &m_texTransform);
    m_dev->SetVertexShader(m_shader);
    for (size_t i = 0; i < std::size(kStates); ++i) m_dev->SetRenderState(kStates[i], m_states[i]);
    for (size_t i = 0; i < std::size(kStageStates); ++i)
        m_dev->SetTextureStageState(0, kStageStates[i], m_stageStates[i]);
    m_dev->SetTexture(0, m_texture);
    if (m_texture) m_texture->Release();
}

void CEffectDrawState::Use(IDirect3DDevice8* dev, DWORD blend, IDirect3DTexture8* texture)
{
    // A mesh drawn before may have left its own transform and vertex format.
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    dev->SetTransform(D3DTS_WORLD, &identity);
    dev->SetVertexShader(TRESS_VERTEX_FVF);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, blend == TRESS_BLEND_ADD ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    dev->SetTexture(0, texture);
    const DWORD op = texture ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    dev->SetTextureStageState(0, D3DTSS_COLOROP, op);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, op);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
}

D3DCOLOR TressLerpColor(D3DCOLOR a, D3DCOLOR b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    D3DCOLOR out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const float ca = static_cast<float>((a >> shift) & 0xFF), cb = static_cast<float>((b >> shift) & 0xFF);
        const auto c = static_cast<uint32_t>(std::lround(ca + (cb - ca) * t));
        out |= std::min<uint32_t>(c, 255) << shift;
    }
    return out;
}

D3DCOLOR TressModulate(D3DCOLOR a, D3DCOLOR b)
{
    D3DCOLOR out = 0;
    for (int shift = 0; shift < 32; shift += 8)
    {
        const uint32_t c = ((a >> shift) & 0xFF) * ((b >> shift) & 0xFF);
        out |= ((c + 127) / 255) << shift;
    }
    return out;
}
