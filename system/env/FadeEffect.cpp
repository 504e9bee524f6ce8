#include "system/env/FadeEffect.h"

#include <cmath>
#include <limits>

#include "base/time/GameClock.h"
#include "d3d8/D3DXMath.h"
#include "system/config/SystemConfig.h"

HRESULT CFadeEffect::Create(IDirect3DDevice8* device, const RECT& rect, DWORD color, float duration, int fadeIn)
{
    m_pDevice = device;
    m_fDuration = duration;
    m_bFadeIn = fadeIn;
    m_dwColor = color;
    const auto alpha = static_cast<int32_t>(color >> 24);
    m_nDistance = fadeIn ? alpha : 255 - alpha;
    const float l = static_cast<float>(rect.left), t = static_cast<float>(rect.top);
    const float r = static_cast<float>(rect.right), b = static_cast<float>(rect.bottom);
    m_Quad[0] = {l, b, 0.0f, 1.0f};
    m_Quad[1] = {l, t, 0.0f, 1.0f};
    m_Quad[2] = {r, t, 0.0f, 1.0f};
    m_Quad[3] = {r, b, 0.0f, 1.0f};
    return S_OK;
}

int CFadeEffect::StepOf(int distance, float duration, float dt)
{
    // Worked in double: 255 / 0 and 255 × FLT_MAX do not fit an int, and 0 / 0 is no number.
    const double step = static_cast<double>(distance) / static_cast<double>(duration) * static_cast<double>(dt);
    if (std::isnan(step) || step >= 255.0) return 255;
    if (step <= 0.0) return 0;
    return static_cast<int>(step);
}

HRESULT CFadeEffect::FrameMove()
{
    const CGameClock* clock = CGameClock::m_pClock;
    return FrameMoveBy(clock ? clock->GetAbsLogicElapsedTime() : std::numeric_limits<float>::max());
}

HRESULT CFadeEffect::FrameMoveBy(float dt)
{
    const int step = StepOf(m_nDistance, m_fDuration, dt);
    int alpha = static_cast<int>(m_dwColor >> 24);
    if (m_bFadeIn)
    {
        alpha -= step;
        if (alpha <= 0) alpha = 0;
    }
    else
    {
        alpha += step;
        if (alpha >= 255) alpha = 255;
    }
    m_dwColor = (m_dwColor & 0x00FFFFFFu) | (static_cast<DWORD>(alpha) << 24);
    return (m_bFadeIn && alpha == 0) || (!m_bFadeIn && alpha == 255) ? 1 : 0;
}

HRESULT CFadeEffect::Render()
{
    if (!m_pDevice) return S_OK;
    IDirect3DDevice8* dev = m_pDevice;
    DWORD zEnable = 0, zWrite = 0, blend = 0;
    dev->GetRenderState(D3DRS_ZENABLE, &zEnable);
    dev->GetRenderState(D3DRS_ZWRITEENABLE, &zWrite);
    dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);

    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    dev->SetRenderState(D3DRS_TEXTUREFACTOR, m_dwColor);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    dev->SetTransform(D3DTS_WORLD, &identity);
    dev->SetVertexShader(D3DFVF_XYZRHW);
    if (g_CfgMirvane.m_Graphic.r_Fog) dev->SetRenderState(D3DRS_FOGENABLE, FALSE);
    dev->SetTexture(0, nullptr);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_Quad, sizeof(SQuadVertex));

    dev->SetRenderState(D3DRS_ZENABLE, zEnable);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, zWrite);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, blend);
    return S_OK;
}
