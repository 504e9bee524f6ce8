#include "ui/render/FontRender.h"

#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"

int CFontRender::Init(IDirect3DDevice8* device, const char*, int, int, const char*, DWORD, int)
{
    // The state setters of the interface work on the font's device.
    CRenderStateMng::m_pd3dDevice = device;
    CTextureStageStateMng::m_pd3dDevice = device;
    // The glyph cache is not built yet: no font can be made.
    m_pDevice = device;
    m_bInit = 0;
    return 0;
}

void CFontRender::Clean()
{
    // The setters must not outlive the device they were given.
    if (m_pDevice && CRenderStateMng::m_pd3dDevice == m_pDevice) CRenderStateMng::m_pd3dDevice = nullptr;
    if (m_pDevice && CTextureStageStateMng::m_pd3dDevice == m_pDevice) CTextureStageStateMng::m_pd3dDevice = nullptr;
    m_pDevice = nullptr;
    m_bInit = 0;
}

HRESULT CFontRender::FrameMove()
{
    return m_bInit ? S_OK : E_FAIL;
}

HRESULT CFontRender::OnLostDevice()
{
    return S_OK;
}

HRESULT CFontRender::OnResetDevice()
{
    return S_OK;
}
