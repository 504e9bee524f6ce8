#include "system/env/TextureStageStateMng.h"

IDirect3DDevice8* CTextureStageStateMng::m_pd3dDevice = nullptr;

int CTextureStageStateMng::SetDevice(IDirect3DDevice8* device)
{
    m_pd3dDevice = device;
    return device ? 1 : 0;
}

CTextureStageStateMng::CTextureStageStateMng(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    if (!m_pd3dDevice || FAILED(m_pd3dDevice->GetTextureStageState(stage, type, &m_dwValue))) return;
    m_dwStage = stage;
    m_eType = type;
    if (m_dwValue != value) m_pd3dDevice->SetTextureStageState(stage, type, value);
}

CTextureStageStateMng::~CTextureStageStateMng()
{
    if (m_dwStage == kInactive || !m_pd3dDevice) return;
    DWORD current = 0;
    if (SUCCEEDED(m_pd3dDevice->GetTextureStageState(m_dwStage, m_eType, &current)) && current != m_dwValue)
        m_pd3dDevice->SetTextureStageState(m_dwStage, m_eType, m_dwValue);
}
