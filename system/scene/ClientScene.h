#pragma once
// The client's scene. (Least form for the scene objects' lighting.)

#include "system/scene/Scene.h"
#include "win32/types.h"

class CShaderLight;

class CClientScene : public CScene
{
public:
    // Chooses the lights around (x, z) for the object of the CRID into the context; S_OK.
    virtual HRESULT UpdateShaderLightCntx(CShaderLight* context, float x, float z, DWORD crid);

    // Where a neighbouring scene shown beside the current one is drawn: its objects move by
    // (x, z).
    void SetRemoteOffset(float x, float z)
    {
        m_fRemoteOffsetX = x;
        m_fRemoteOffsetZ = z;
    }
    float GetRemoteOffsetX() const { return m_fRemoteOffsetX; }
    float GetRemoteOffsetZ() const { return m_fRemoteOffsetZ; }

private:
    float m_fRemoteOffsetX = 0.0f;
    float m_fRemoteOffsetZ = 0.0f;
};
