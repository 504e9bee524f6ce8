#pragma once
// Points the scoped state setters at a device for the life of the object (null: the setters
// change nothing), then gives them back the device they had.

#include "d3d8/D3D8.h"
#include "system/env/RenderStateMng.h"
#include "system/env/TextureStageStateMng.h"

class CUIStateDevice
{
public:
    explicit CUIStateDevice(IDirect3DDevice8* device)
        : m_pRenderState(CRenderStateMng::m_pd3dDevice), m_pStageState(CTextureStageStateMng::m_pd3dDevice)
    {
        CRenderStateMng::m_pd3dDevice = device;
        CTextureStageStateMng::m_pd3dDevice = device;
    }
    ~CUIStateDevice()
    {
        CRenderStateMng::m_pd3dDevice = m_pRenderState;
        CTextureStageStateMng::m_pd3dDevice = m_pStageState;
    }
    CUIStateDevice(const CUIStateDevice&) = delete;
    CUIStateDevice& operator=(const CUIStateDevice&) = delete;

private:
    IDirect3DDevice8* m_pRenderState;
    IDirect3DDevice8* m_pStageState;
};
