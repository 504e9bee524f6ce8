#include "system/env/WideScreen.h"

#include <algorithm>
#include <cstring>

#include "system/config/SystemConfig.h"

static_assert(sizeof(CWideScreen::SBarVertex) == 20);

CWideScreen::CWideScreen()
{
    for (SBarVertex& v : m_Vertices) v.rhw = 1.0f;
}

CWideScreen::~CWideScreen()
{
    if (m_pVB) m_pVB->Release();
}

HRESULT CWideScreen::Create(IDirect3DDevice8* device, float width, float barHeight, float height, DWORD color,
                            float duration)
{
    m_pDevice = device;
    m_fBarHeight = barHeight;
    m_fHeight = height;
    m_fDuration = duration;
    m_bShowing = 1;
    m_bMoving = 1;
    // Top bar (0, y0) (0, 0) (W, 0) (W, y3); bottom bar (0, H) (0, y5) (W, y6) (W, H); the moving
    // edges start collapsed onto the screen's edges.
    const float xs[8] = {0.0f, 0.0f, width, width, 0.0f, 0.0f, width, width};
    const float ys[8] = {0.0f, 0.0f, 0.0f, 0.0f, height, height, height, height};
    for (int i = 0; i < 8; ++i) m_Vertices[i] = {xs[i], ys[i], 0.0f, 1.0f, color};

    if (m_pVB)
    {
        m_pVB->Release();
        m_pVB = nullptr;
    }
    if (!device || FAILED(device->CreateVertexBuffer(sizeof(m_Vertices), 0, kFvf, D3DPOOL_MANAGED, &m_pVB)))
    {
        m_pVB = nullptr;
        return E_FAIL;
    }
    BYTE* data = nullptr;
    if (FAILED(m_pVB->Lock(0, 0, &data, 0)) || !data) return E_FAIL;
    std::memcpy(data, m_Vertices, sizeof(m_Vertices));
    m_pVB->Unlock();
    return S_OK;
}

void CWideScreen::Cancel()
{
    m_bShowing = 0;
    m_bMoving = 1;
}

HRESULT CWideScreen::FrameMove(float t)
{
    if (!m_bMoving) return 0;
    BYTE* data = nullptr;
    if (!m_pVB || FAILED(m_pVB->Lock(0, 0, &data, 0)) || !data) return E_FAIL;
    auto* v = reinterpret_cast<SBarVertex*>(data);
    if (m_fLastTime < 0.01f) m_fLastTime = t;
    // No duration: the bars jump to their end (0 / 0 would leave them stuck on no number).
    const float move = m_fDuration > 0.0f ? (t - m_fLastTime) * m_fBarHeight / m_fDuration : m_fHeight;
    const float open = m_fHeight - m_fBarHeight;
    if (m_bShowing)
    {
        v[0].y = std::min(v[0].y + move, m_fBarHeight);
        v[3].y = v[0].y;
        v[5].y = std::max(v[5].y - move, open);
        v[6].y = v[5].y;
        if (v[6].y <= open) m_bMoving = 0;
    }
    else
    {
        v[0].y = std::max(v[0].y - move, 0.0f);
        v[3].y = v[0].y;
        v[5].y = std::min(v[5].y + move, m_fHeight);
        v[6].y = v[5].y;
        if (v[6].y >= m_fHeight) m_bMoving = 0;
    }
    m_pVB->Unlock();
    m_fLastTime = t;
    return !m_bShowing && !m_bMoving ? 1 : 0;
}

HRESULT CWideScreen::Render()
{
    if (!m_pDevice || !m_pVB) return S_OK;
    IDirect3DDevice8* dev = m_pDevice;
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    dev->SetRenderState(D3DRS_FOGENABLE, FALSE);
    dev->SetStreamSource(0, m_pVB, sizeof(SBarVertex));
    dev->SetVertexShader(kFvf);
    dev->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, 2);
    dev->DrawPrimitive(D3DPT_TRIANGLEFAN, 4, 2);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    dev->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    if (g_CfgMirvane.m_Graphic.r_Fog) dev->SetRenderState(D3DRS_FOGENABLE, TRUE);
    return S_OK;
}
