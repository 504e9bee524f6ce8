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
};
