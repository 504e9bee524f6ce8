#include "system/env/TextureStageStateMng.h"

IDirect3DDevice8* CTextureStageStateMng::m_pd3dDevice = nullptr;

CTextureStageStateMng::CTextureStageStateMng(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
    : m_dwStage(stage), m_eType(type)
{
    if (!m_pd3dDevice) return;
    DWORD old = 0;
    if (FAILED(m_pd3dDevice->GetTextureStageState(stage, type, &old)) || old == value) return;
    m_pDevice = m_pd3dDevice;
    m_dwOldValue = old;
    m_bChanged = SUCCEEDED(m_pDevice->SetTextureStageState(stage, type, value));
}

CTextureStageStateMng::~CTextureStageStateMng()
{
    if (m_bChanged) m_pDevice->SetTextureStageState(m_dwStage, m_eType, m_dwOldValue);
}
