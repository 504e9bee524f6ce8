#include "system/env/RenderStateMng.h"

IDirect3DDevice8* CRenderStateMng::m_pd3dDevice = nullptr;

CRenderStateMng::CRenderStateMng(D3DRENDERSTATETYPE type, DWORD value) : m_eType(type)
{
    if (!m_pd3dDevice) return;
    DWORD old = 0;
    if (FAILED(m_pd3dDevice->GetRenderState(type, &old)) || old == value) return;
    m_pDevice = m_pd3dDevice;
    m_dwOldValue = old;
    m_bChanged = SUCCEEDED(m_pDevice->SetRenderState(type, value));
}

CRenderStateMng::~CRenderStateMng()
{
    if (m_bChanged) m_pDevice->SetRenderState(m_eType, m_dwOldValue);
}
