#include "client/console/ConsoleRenderCmd.h"

#include "client/common/ClientAccessors.h"
#include "client/console/ConsoleArgs.h"
#include "client/data/GlbData.h"
#include "d3d8/D3D8.h"
#include "system/command/SceneObjPtrMng.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/env/FakeHDRRender.h"
#include "system/env/LightColorControl.h"
#include "system/env/sky/SkyPlane.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"

namespace
{
constexpr int kRenderHighestFogLayer = kSkyFogLayerCount - 1;
constexpr float kSecondsPerHour = 3600.0f;
constexpr float kMaxDayNightSpeed = 1900.0f;
constexpr char16_t kNoSceneText[] = u"There are not any scene !";
constexpr char16_t kNoSkyText[] = u"天空还没创建出来，无法执行此项功能";
constexpr char16_t kUpdateTimeUsage[] =
    u"格式：r_UpdateTime 时间（小时 0.0 - 24.0） 天气（0 - 阴天，1 - 晴天） [速度（1 - 1880）]";

CClientScene* RenderScene()
{
    return dynamic_cast<CClientScene*>(GetActiveScene());
}

CClientSceneMng* RenderSceneMng()
{
    return dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
}

CLightColorControl* SkyLayers()
{
    CSkyPlane* sky = CSkyPlane::m_pInstance;
    return sky ? sky->GetLightColorControl() : nullptr;
}

// Word 1 as a number, only when the line has one: a word that is not a number counts as no
// argument, so it changes nothing.
bool RenderIntArg(const CConsoleParms* parms, int index, int32_t* value)
{
    return ConsoleIntArg(parms, index, value);
}

bool RenderFloatArg(const CConsoleParms* parms, int index, float* value)
{
    return ConsoleFloatArg(parms, index, value);
}

void ReapplyFog(CClientScene* scene)
{
    if (scene) scene->ApplyFog();
}

void PrintFogType(const SFogPara& fog)
{
    switch (g_CfgMirvane.m_Graphic.r_FogType)
    {
        case SFogPara::FT_VERTEX:
            ComPrintf(u"Current scene fog Type=%d (FT_VERTEX)", fog.nFogType);
            break;
        case SFogPara::FT_PIXEL:
            ComPrintf(u"Current scene fog Type=%d (FT_PIXEL)", fog.nFogType);
            break;
        default:
            ComPrintf(u"Current scene fog Type=%d (Invalid value !!!)", fog.nFogType);
            break;
    }
}

void PrintFogMode(const SFogPara& fog)
{
    static const char16_t* const kFogModeTexts[] = {
        u"Current scene fog mode=%d (D3DFOG_NONE)",
        u"Current scene fog mode=%d (D3DFOG_EXP)",
        u"Current scene fog mode=%d (D3DFOG_EXP2)",
        u"Current scene fog mode=%d (D3DFOG_LINEAR)",
    };
    const int32_t mode = g_CfgMirvane.m_Graphic.r_FogMode;
    ComPrintf(mode >= 0 && mode <= 3 ? kFogModeTexts[mode] : u"Current scene fog mode=%d (Invalid value !!!)",
              fog.nFogMode);
}

// "r_FogStart" to "r_SceneClipRange": the commands that need the current scene.
void FogCommand(uint32_t id, CConsoleParms* parms, CClientScene* scene)
{
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    SFogPara& fog = *scene->GetFogPara();
    float number = 0.0f;
    int32_t whole = 0;
    switch (id)
    {
        case 7:
            if (RenderFloatArg(parms, 1, &number))
            {
                fog.fFogStart = number < 0.0f ? 0.0f : (number > fog.fFogEnd ? fog.fFogEnd : number);
                scene->ApplyFog();
            }
            else
                ComPrintf(u"r_FogStart = %.2f", static_cast<double>(fog.fFogStart));
            break;
        case 8:
            if (RenderFloatArg(parms, 1, &number))
            {
                fog.fFogEnd = number > 1.0f ? 1.0f : (number < fog.fFogStart ? fog.fFogStart : number);
                scene->ApplyFog();
            }
            else
                ComPrintf(u"r_FogEnd = %.2f", static_cast<double>(fog.fFogEnd));
            break;
        case 9:
        {
            int32_t r = 0, g = 0, b = 0;
            if (RenderIntArg(parms, 1, &r) && RenderIntArg(parms, 2, &g) && RenderIntArg(parms, 3, &b))
            {
                fog.dwFogColor = 0xFF000000u | ((static_cast<uint32_t>(r) & 0xFFu) << 16) |
                                 ((static_cast<uint32_t>(g) & 0xFFu) << 8) | (static_cast<uint32_t>(b) & 0xFFu);
                scene->ApplyFog();
                ComPrintf(u"welldone !");
            }
            else
                ComPrintf(u"Current scene fog color= R:%d G:%d B:%d", static_cast<int>((fog.dwFogColor >> 16) & 0xFFu),
                          static_cast<int>((fog.dwFogColor >> 8) & 0xFFu), static_cast<int>(fog.dwFogColor & 0xFFu));
            break;
        }
        case 10:
            if (RenderIntArg(parms, 1, &whole))
            {
                gfx.r_FogType = whole;
                if (whole == SFogPara::FT_VERTEX || whole == SFogPara::FT_PIXEL)
                {
                    fog.nFogType = whole;
                    scene->ApplyFog();
                }
            }
            PrintFogType(fog);
            break;
        case 11:
            if (RenderIntArg(parms, 1, &whole))
            {
                gfx.r_FogMode = whole;
                if (whole >= 0 && whole <= 3)
                {
                    fog.nFogMode = whole;
                    scene->ApplyFog();
                }
            }
            PrintFogMode(fog);
            break;
        case 12:
            if (RenderIntArg(parms, 1, &whole))
            {
                gfx.r_RangeFog = whole != 0 ? 1 : 0;
                D3DCAPS8 caps{};
                IDirect3DDevice8* device = Vantor_GetDevice();
                if (gfx.r_RangeFog && device && SUCCEEDED(device->GetDeviceCaps(&caps)) &&
                    !(caps.RasterCaps & D3DPRASTERCAPS_FOGRANGE))
                {
                    ComPrintf(u"不支持range-based fog");
                    break;
                }
                fog.bRangeFog = gfx.r_RangeFog;
                scene->ApplyFog();
            }
            ComPrintf(u"Current scene use RangeFog=%d", fog.bRangeFog);
            break;
        case 13:
            if (RenderFloatArg(parms, 1, &number))
            {
                gfx.r_FogDensity = number;
                scene->ApplyFog();
            }
            ComPrintf(u"Current scene fog density=%f", static_cast<double>(gfx.r_FogDensity));
            break;
        case 14:
            if (RenderFloatArg(parms, 1, &number))
            {
                gfx.r_ChaLightSoftCoeff = number;
                gbForceUpdateShadowLight = 1;
                {
                    CObjPtrMngGuard guard(scene->GetDynamicObjMng());
                    for (const auto& [crid, obj] : scene->GetDynamicObjMng().GetMap())
                        if (obj) obj->UpdateShaderLightCntx();
                    gbForceUpdateShadowLight = 0;
                }
            }
            ComPrintf(u"Current scene Cha Light Soft Coeff=%f", static_cast<double>(gfx.r_ChaLightSoftCoeff));
            break;
        case 15:
            if (RenderFloatArg(parms, 1, &number))
            {
                gfx.r_SceneClipRange = number < 0.001f ? -1.0f : number;
                if (CSceneObj* player = GetLocalPlayer())
                    scene->ForceClipScene(player->GetPos()->x, player->GetPos()->z, -1.0f);
            }
            ComPrintf(u"Current scene clip range is %f", static_cast<double>(gfx.r_SceneClipRange));
            break;
        default:
            break;
    }
}

void UpdateTimeCommand(CConsoleParms* parms)
{
    CClientSceneMng* mng = RenderSceneMng();
    if (!mng) return;
    float time = 0.0f, speed = 0.0f;
    int weather = 0;
    mng->GetTime(time, speed, weather);
    float hours = 0.0f;
    int32_t newWeather = 0;
    if (parms->NumTokens(u' ') < 3 || !RenderFloatArg(parms, 1, &hours) || !RenderIntArg(parms, 2, &newWeather))
    {
        ComPrintf(weather != 0 ? u"当前时间：%0.2f（小时），当前天气 1（晴），当前速度 %0.2f"
                               : u"当前时间：%0.2f（小时），当前天气 0（阴），当前速度 %0.2f",
                  static_cast<double>(time / kSecondsPerHour), static_cast<double>(speed));
        ComPrintf(kUpdateTimeUsage);
        return;
    }
    if (hours < 0.0f || hours > 24.0f)
    {
        ComPrintf(u"传入的时间参数错误，超出允许范围(0.f - 24.f)");
        ComPrintf(kUpdateTimeUsage);
        return;
    }
    if (newWeather != 0 && newWeather != 1)
    {
        ComPrintf(u"传入的天气参数错误，数值只可为0或1");
        ComPrintf(kUpdateTimeUsage);
        return;
    }
    float newSpeed = 0.0f;
    if (parms->NumTokens(u' ') > 3 && RenderFloatArg(parms, 3, &newSpeed) && newSpeed >= 0.0f &&
        newSpeed <= kMaxDayNightSpeed)
        speed = newSpeed;
    mng->UpdateTime(hours * kSecondsPerHour, speed, newWeather, -1.0f);
}

void ReloadSkyLightMapCommand(CConsoleParms* parms)
{
    CSkyPlane* sky = CSkyPlane::m_pInstance;
    if (!sky)
    {
        ComPrintf(kNoSkyText);
        return;
    }
    int32_t id = 0;
    if (!RenderIntArg(parms, 1, &id))
    {
        ComPrintf(u"当前使用的天空光照图ID = %d；指令格式：r_ReloadSkyLightMap [纹理ID(-1表示重新加载当前的纹理)]",
                  static_cast<int>(sky->GetLightTextureID(nullptr)));
        return;
    }
    if (sky->SetLightTexture(static_cast<DWORD>(id), 0, 0) == 0)
        ComPrintf(u"加载光照图失败，可能是ID号不正确");
    else
        ComPrintf(u"当前使用的天空光照图ID = %d", static_cast<int>(sky->GetLightTextureID(nullptr)));
}

// "r_SetSkyFogHeight" (altitude false) and "r_SetSkyFogAltitude".
void SkyFogLayerCommand(CConsoleParms* parms, bool altitude)
{
    if (!CSkyPlane::m_pInstance)
    {
        ComPrintf(kNoSkyText);
        return;
    }
    const char16_t* lineFormat = altitude ? u"SkyFog(%d)的当前海拔为%0.2f" : u"SkyFog(%d)的当前高度为%0.2f";
    auto show = [&](int layer) {
        ComPrintf(lineFormat, layer, static_cast<double>(altitude ? GetSkyFogAltitude(layer) : GetSkyFogHeight(layer)));
    };
    int32_t layer = 0;
    if (parms->NumTokens(u' ') < 2)
    {
        for (int i = 0; i <= kRenderHighestFogLayer; ++i) show(i);
        ComPrintf(altitude ? u"格式：R_SetSkyFogAltitude Fog索引号(0 - %d) [海拔]"
                           : u"格式：R_SetSkyFogHeight Fog索引号(0 - %d) [高度]",
                  kRenderHighestFogLayer);
        return;
    }
    if (!RenderIntArg(parms, 1, &layer) || layer < 0 || layer > kRenderHighestFogLayer)
    {
        ComPrintf(altitude ? u"参数错误；格式：R_SetSkyFogAltitude Fog索引号(0 - %d) [海拔]"
                           : u"参数错误；格式：R_SetSkyFogHeight Fog索引号(0 - %d) [高度]",
                  kRenderHighestFogLayer);
        return;
    }
    float value = 0.0f;
    if (RenderFloatArg(parms, 2, &value))
    {
        if (altitude)
            SetSkyFogAltitude(layer, value);
        else
            SetSkyFogHeight(layer, value);
    }
    show(layer);
}

void FakeHDRCommand(CConsoleParms* parms)
{
    CClientSceneMng* mng = RenderSceneMng();
    CFakeHDRRender* hdr = mng ? mng->GetFakeHDRRender() : nullptr;
    if (!hdr) return;
    int32_t level = 0;
    if (RenderIntArg(parms, 1, &level))
        hdr->SetQualityLevel(static_cast<CFakeHDRRender::ENUM_QUALITYLEVEL>(level));
    else if (parms->NumTokens(u' ') < 2)
        ComPrintf(u"r_FakeHDRRenderLevel %d (0 - 关闭；1 - 自动质量；2 - 最底质量；3 - 中等质量；4 - 最高质量)",
                  hdr->GetQualityLevel());
}
}  // namespace

float GetSkyFogHeight(int layer)
{
    CLightColorControl* layers = SkyLayers();
    return layers ? layers->GetLayerHeight(layer) : 0.0f;
}

int SetSkyFogHeight(int layer, float value)
{
    CLightColorControl* layers = SkyLayers();
    return layers ? layers->SetLayerHeight(layer, value) : 0;
}

float GetSkyFogAltitude(int layer)
{
    CLightColorControl* layers = SkyLayers();
    return layers ? layers->GetLayerOffset(layer) : 0.0f;
}

int SetSkyFogAltitude(int layer, float value)
{
    CLightColorControl* layers = SkyLayers();
    return layers ? layers->SetLayerOffset(layer, value) : 0;
}

CObjPtrMngGuard::CObjPtrMngGuard(CSceneObjPtrMng& mng) : m_Mng(mng)
{
    m_Mng.EnableImmediate(0);
}

CObjPtrMngGuard::~CObjPtrMngGuard()
{
    m_Mng.EnableImmediate(1);
}

int32_t CGlbData::HandleRenderCmd(uint32_t id, CConsoleParms* parms)
{
    if (!parms) return 0;
    if (HandleDisplayCmd(id, parms)) return 0;
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    int32_t whole = 0;
    switch (id)
    {
        case 3:
            if (!CSkyPlane::m_pInstance)
                ComPrintf(u"天空没有初始化成功");
            else if (RenderIntArg(parms, 1, &whole))
                CSkyPlane::m_pInstance->EnableCloud(whole);
            break;
        case 6:
            if (RenderIntArg(parms, 1, &whole))
            {
                gfx.r_Fog = whole != 0 ? 1 : 0;
                ReapplyFog(RenderScene());
            }
            else
                ComPrintf(gfx.r_Fog ? u"r_Fog = 1" : u"r_Fog = 0");
            break;
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            if (CClientScene* scene = RenderScene())
                FogCommand(id, parms, scene);
            else
                ComPrintf(kNoSceneText);
            break;
        case 33:
            if (RenderIntArg(parms, 1, &whole)) gfx.r_UnitLightChange = whole;
            break;
        case 34:
            if (RenderIntArg(parms, 1, &whole) && whole > 1000) gfx.r_MaxLightVerticesNumPerFrame = whole;
            break;
        case 35:
            if (CClientSceneMng* mng = RenderSceneMng(); mng && RenderIntArg(parms, 1, &whole))
                mng->SetDayNightChangeSpeed(whole);
            break;
        case 36:
            UpdateTimeCommand(parms);
            break;
        case 37:
            ReloadSkyLightMapCommand(parms);
            break;
        case 38:
            SkyFogLayerCommand(parms, false);
            break;
        case 39:
            SkyFogLayerCommand(parms, true);
            break;
        case 40:
            FakeHDRCommand(parms);
            break;
        default:
            // 1, 4, 5 and 31 are registered without an effect; 0, 2, 25 and 46 have no name.
            break;
    }
    return 0;
}
