#include "ui/render/FontRender.h"

int CFontRender::Init(IDirect3DDevice8* device, const char*, int, int, const char*, DWORD, int)
{
    // The glyph cache is not built yet: no font can be made.
    m_pDevice = device;
    m_bInit = 0;
    return 0;
}

void CFontRender::Clean()
{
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
