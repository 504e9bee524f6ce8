#include "client/app/Option.h"

#include <cmath>
#include <string>

#include "client/data/DeviceData.h"
#include "sorrel/SorrelSound.h"
#include "system/actor/libs/SkeletonTextureSetLib.h"
#include "system/config/SystemConfig.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/env/ShaderLightMng.h"
#include "system/scene/ClientScene.h"
#include "system/scene/SceneMng.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/LoudSpeakerMng.h"
#include "system/sound/SceneSound.h"
#include "vantor/MeshAniMng.h"
#include "vantor/TextureMng.h"

COption g_Option;

namespace
{
TEXTURE_CONFIG OptionTexConfig(DWORD addressU, DWORD addressV, DWORD anisotropy, DWORD mipLevels, DWORD reduce,
                               DWORD format)
{
    TEXTURE_CONFIG cfg;
    cfg.dwAddressU = addressU;
    cfg.dwAddressV = addressV;
    cfg.dwAnisotropy = anisotropy;
    cfg.dwMipLevels = mipLevels;
    cfg.fScale = 1.0f;
    cfg.dwReduce = reduce;
    cfg.dwFormat = format;
    return cfg;
}

int RoundedVolume(float value)
{
    return static_cast<int>(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, value))));
}
}  // namespace

void COption::CalcQualityLevel()
{
    const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    m_nQualityLevel = -1;
    const int32_t p = g.r_ParticleLevel;
    const bool same = g.r_ChaTexQualityLevel == p && g.r_SceneTexQualityLevel == p && g.r_ShadowLevel == p &&
                      g.r_DynamicLightLevel == p;
    if (!same) return;
    if (p == 0 && !g.r_Footprint) m_nQualityLevel = 0;
    if ((p == 1 || p == 2) && g.r_Footprint) m_nQualityLevel = p;
}

DWORD COption::GetTexReduce(int32_t level)
{
    if (level == 0) return 2;
    if (level == 1) return 1;
    return 0;
}

DWORD COption::GetParticleTexReduce()
{
    return GetTexReduce(g_CfgMirvane.m_Graphic.r_ParticleLevel);
}

DWORD COption::GetSceneTexReduce()
{
    return GetTexReduce(g_CfgMirvane.m_Graphic.r_SceneTexQualityLevel);
}

DWORD COption::GetChaTexReduce()
{
    return GetTexReduce(g_CfgMirvane.m_Graphic.r_ChaTexQualityLevel);
}

int COption::IsSceneTexLow()
{
    return g_CfgMirvane.m_Graphic.r_SceneTexQualityLevel == 0 ? 1 : 0;
}

void COption::ApplyParticleLevel()
{
    if (CTextureMng* mng = g_SysGobals.pEffectTexMng)
        mng->SetCfgTexture(OptionTexConfig(1, 1, 1, 1, GetParticleTexReduce(), 0));
}

void COption::ApplySceneTexQuality()
{
    const DWORD reduce = GetSceneTexReduce();
    const DWORD format = GetTexFormatSetting();
    if (CMeshAniMng* meshes = g_SysGobals.pSceneMeshMng)
    {
        meshes->SetTextureConfig(OptionTexConfig(1, 1, 1, 3 - reduce, reduce, format));
        if (meshes->IsBuilt()) meshes->ReloadAllTextures();
    }
    if (CTextureMng* mng = g_SysGobals.pTerrainTexMng)
    {
        const auto low = static_cast<DWORD>(IsSceneTexLow());
        mng->SetCfgTexture(OptionTexConfig(1, 1, 1, 3 - low, low, format));
    }
    m_bChanged = 1;
}

void COption::ApplyChaTexQuality()
{
    const DWORD reduce = GetChaTexReduce();
    if (CTextureMng* mng = CSkeletonTextureSetLib::GetSkeletonTextureMng())
        mng->SetCfgTexture(OptionTexConfig(1, 1, 5, 4 - reduce, reduce, GetTexFormatSetting()));
}

void COption::ApplyShadowLevel()
{
    if (CSceneMng* scenes = CSceneMng::GetSceneMng())
        for (uint8_t i = 0; i < scenes->GetNumSlots(); ++i)
            if (auto* scene = dynamic_cast<CClientScene*>(scenes->GetScene(i))) scene->OnShadowLevelChanged();
    m_bChanged = 1;
}

void COption::ApplyDynamicLightLevel()
{
    if (CShaderLightMng* lights = CShaderLightMng::GetShaderLightMng()) lights->OnDynamicLightLevelChanged();
    m_bChanged = 1;
}

void COption::ApplyMusicVolume()
{
    SetMusicVolume(RoundedVolume(g_CfgMirvane.m_Audio.a_MusicVolume));
    m_bChanged = 1;
}

void COption::ApplyEffectVolume()
{
    const int volume = RoundedVolume(g_CfgMirvane.m_Audio.a_EffectVolume);
    g_CfgMirvane.m_SorrelCfg.dwStreamVolume = static_cast<DWORD>(volume);
    Sorrel_STREAMSND_SetVolume(volume);
    m_bChanged = 1;
}

void COption::ApplyMute()
{
    const int mute = g_CfgMirvane.m_Audio.a_Mute;
    if (mute)
    {
        StopSound(0xFFFFFFFFu);
        Sorrel_AF_Stop();
    }
    if (CLoudSpeakerMng* speakers = g_SysGobals.pLoudSpeakerMng) speakers->SetSoundMute(mute);
    SetMusicMute(mute);
    m_bChanged = 1;
}

void COption::SetGraphicLevel(int32_t level)
{
    m_nQualityLevel = level;
    if (level < 0 || level > 2) return;
    SConfigGraphic& g = g_CfgMirvane.m_Graphic;
    bool changed = false;
    struct Step
    {
        int32_t* value;
        void (COption::*apply)();
    };
    const Step steps[] = {{&g.r_ParticleLevel, &COption::ApplyParticleLevel},
                          {&g.r_ChaTexQualityLevel, &COption::ApplyChaTexQuality},
                          {&g.r_SceneTexQualityLevel, &COption::ApplySceneTexQuality},
                          {&g.r_ShadowLevel, &COption::ApplyShadowLevel},
                          {&g.r_DynamicLightLevel, &COption::ApplyDynamicLightLevel}};
    for (const Step& step : steps)
    {
        if (*step.value == level) continue;
        *step.value = level;
        (this->*step.apply)();
        changed = true;
    }
    if (level == 0 && g.r_Footprint)
    {
        g.r_Footprint = 0;
        changed = true;
    }
    if (level != 0 && !g.r_Footprint)
    {
        g.r_Footprint = 1;
        changed = true;
    }
    if (changed) Save();
}

void COption::Save()
{
    const std::string data = g_PathMng.GetDataPath();
    g_CfgMirvane.SaveToFile((data + "System.cfg").c_str());
    g_CfgMirvane.SaveToOptionCfgFile((data + "GameOption.cfg").c_str());
    m_bChanged = 0;
}
