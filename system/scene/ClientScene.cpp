#include "system/scene/ClientScene.h"

HRESULT CClientScene::UpdateShaderLightCntx(CShaderLight*, float, float, DWORD)
{
    return S_OK;
}
