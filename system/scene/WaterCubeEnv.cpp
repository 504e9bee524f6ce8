#include "system/scene/WaterCubeEnv.h"

#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"

HRESULT CWaterCubeEnv::RenderCubeFace(int)
{
    auto* scenes = dynamic_cast<CClientSceneMng*>(CSceneMng::m_pSceneMng);
    CClientScene* scene = scenes ? scenes->GetCurrentClientScene() : nullptr;
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    if (!scene || !scene->IsBuilt() || !scene->GetMapInit().IsUseSky() || !g.r_RenderSky) return S_OK;
    CSkyPlane& sky = scenes->GetSkyPlane();
    SFogPara* fog = scene->GetFogPara();
    IDirect3DDevice8* device = GetDevice();
    if (g.r_Fog)
    {
        fog->dwFogColor = sky.GetFogColor();
        fog->ApplyFog(device, sky.GetSkyHalfSize());
    }
    sky.Render(-1.0f, fog->dwFogColor);
    if (g.r_Fog)
    {
        if (g.r_ControlFogColorBySky)
        {
            fog->dwFogColor = sky.GetFogColor();
            fog->fFogStart = sky.GetFogStart();
        }
        const CModuleMng* module = CModuleMng::GetModuleMng();
        fog->ApplyFog(device, module ? module->GetDynamicVisibleRange() : sky.GetSkyHalfSize());
    }
    return S_OK;
}
