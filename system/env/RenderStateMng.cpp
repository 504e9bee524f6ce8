#include "system/env/RenderStateMng.h"

IDirect3DDevice8* CRenderStateMng::m_pd3dDevice = nullptr;

int CRenderStateMng::SetDevice(IDirect3DDevice8* device)
{
    m_pd3dDevice = device;
    return device ? 1 : 0;
}

CRenderStateMng::CRenderStateMng(D3DRENDERSTATETYPE state, DWORD value)
    : m_eState(static_cast<D3DRENDERSTATETYPE>(kInactive))
{
    if (!m_pd3dDevice || FAILED(m_pd3dDevice->GetRenderState(state, &m_dwValue))) return;
    m_eState = state;
    if (m_dwValue != value) m_pd3dDevice->SetRenderState(state, value);
}

CRenderStateMng::~CRenderStateMng()
{
    if (static_cast<DWORD>(m_eState) == kInactive || !m_pd3dDevice) return;
    DWORD current = 0;
    if (SUCCEEDED(m_pd3dDevice->GetRenderState(m_eState, &current)) && current != m_dwValue)
        m_pd3dDevice->SetRenderState(m_eState, m_dwValue);
}
