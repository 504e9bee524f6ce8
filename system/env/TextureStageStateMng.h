#pragma once
// CTextureStageStateMng: a scoped setter of one texture-stage state of one stage. It
// remembers the device's value, sets the new one when it differs and writes the old one
// back when it goes.

#include "d3d8/D3D8.h"

class CTextureStageStateMng
{
public:
    CTextureStageStateMng(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    ~CTextureStageStateMng();
    CTextureStageStateMng(const CTextureStageStateMng&) = delete;
    CTextureStageStateMng& operator=(const CTextureStageStateMng&) = delete;

    // The device the setters work on; without one they do nothing.
    static IDirect3DDevice8* m_pd3dDevice;

private:
    IDirect3DDevice8* m_pDevice = nullptr;
    DWORD m_dwStage;
    D3DTEXTURESTAGESTATETYPE m_eType;
    DWORD m_dwOldValue = 0;
    int m_bChanged = 0;
};
