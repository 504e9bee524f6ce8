#include <cctype>
#include <cstring>

#include "brelix/MsgPool.h"
#include "client/app/Option.h"
#include "client/common/ClientAccessors.h"
#include "client/console/ConsoleArgs.h"
#include "client/console/ConsoleRenderCmd.h"
#include "d3d8/D3D8.h"
#include "system/actor/ActorSkeleton.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleParms.h"
#include "system/core/IConsole.h"
#include "system/core/ModuleMng.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "vantor/DynamicTerrain.h"
#include "vantor/Vantor.h"
#include "vantor/VantorConfig.h"
#include "win32ui/window.h"

namespace
{
constexpr UINT kMsgBeforeWindowMode = 1228;
constexpr UINT kMsgAfterWindowMode = 1227;
constexpr int kDisplayWordSize = 256;

CClientSceneMng* DisplaySceneMng()
{
    return dynamic_cast<CClientSceneMng*>(CSceneMng::GetSceneMng());
}

// Word `index` as 8-bit text in upper case, at most `limit` characters; empty when missing.
std::string DisplayUpperWord(const CConsoleParms* parms, int index, int limit)
{
    char word[kDisplayWordSize] = {};
    if (!parms->StringTokA(index, word, kDisplayWordSize, u' ')) return {};
    std::string text(word, strnlen(word, static_cast<size_t>(limit)));
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void TerrainSwitch(CConsoleParms* parms, BOOL* setting, const char16_t* on, const char16_t* off)
{
    int32_t value = 0;
    if (ConsoleIntArg(parms, 1, &value))
    {
        *setting = value != 0 ? 1 : 0;
        CClientSceneMng* mng = DisplaySceneMng();
        if (mng && GetActiveScene()) mng->UpdateVisibleState(1);
    }
    else
        ComPrintf(*setting ? on : off);
}

void WireFrameCommand(CConsoleParms* parms)
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    int32_t value = 0;
    if (ConsoleIntArg(parms, 1, &value))
    {
        if (device) device->SetRenderState(D3DRS_FILLMODE, value != 0 ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
        gbWireFrame = value != 0 ? 1 : 0;
        return;
    }
    DWORD mode = D3DFILL_SOLID;
    if (device) device->GetRenderState(D3DRS_FILLMODE, &mode);
    gbWireFrame = mode == D3DFILL_WIREFRAME ? 1 : 0;
    ComPrintf(gbWireFrame ? u"r_Wireframe = 1" : u"r_Wireframe = 0");
}

void ResolutionCommand(CConsoleParms* parms)
{
    VANTOR_CONFIG& gfx = g_CfgMirvane.m_VantorCfg;
    if (parms->NumTokens(u' ') < 2)
    {
        ComPrintf(u"r_Resulotion = %dx%dx%d", Vantor_GetWinCxByRes(gfx.eResolution),
                  Vantor_GetWinCyByRes(gfx.eResolution), Vantor_GetColorDepthByRes(gfx.eResolution));
        return;
    }
    static const struct
    {
        const char* text;
        ENUM_VANTOR_RESOLUTION res;
    } kResolutionTexts[] = {
        {"640X480", VANTOR_RES_640X480X16},      {"640X480X16", VANTOR_RES_640X480X16},
        {"640X480X32", VANTOR_RES_640X480X32},   {"800X600", VANTOR_RES_800X600X16},
        {"800X600X16", VANTOR_RES_800X600X16},   {"800X600X32", VANTOR_RES_800X600X32},
        {"1024X768", VANTOR_RES_1024X768X16},    {"1024X768X16", VANTOR_RES_1024X768X16},
        {"1024X768X32", VANTOR_RES_1024X768X32},
    };
    const std::string text = DisplayUpperWord(parms, 1, 127);
    for (const auto& entry : kResolutionTexts)
    {
        if (text != entry.text) continue;
        if (entry.res == gfx.eResolution)
            ComPrintf(u"It is current resulotion!");
        else if (CModuleMng* mng = CModuleMng::GetModuleMng())
            mng->SetResolution(entry.res, 0);
        return;
    }
}

void WindowedCommand(CConsoleParms* parms)
{
    VANTOR_CONFIG& gfx = g_CfgMirvane.m_VantorCfg;
    int32_t windowed = 0;
    if (!ConsoleIntArg(parms, 1, &windowed))
    {
        ComPrintf(gfx.bWindowed ? u"r_Windowed = 1" : u"r_Windowed = 0");
        return;
    }
    if (windowed == gfx.bWindowed)
    {
        ComPrintf(u"It is current window mode!");
        return;
    }
    if (gpMsgPool) gpMsgPool->SendGlobalMsg(kMsgBeforeWindowMode, 0, 0);
    Vantor_SetWindowed(windowed);
    Vantor_GetCfg(&gfx);
    if (gpMsgPool) gpMsgPool->SendGlobalMsg(kMsgAfterWindowMode, 0, 0);
    Vantor_GetDevice();
    gfx.dwWindowStyle = gfx.bWindowed ? (WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX)
                                      : (WS_POPUP | WS_SYSMENU);
    gfx.dwWindowExStyle = 0;
    if (HWND window = GetAppMainWnd())
    {
        SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(gfx.dwWindowStyle));
        SetWindowLongA(window, GWL_EXSTYLE, static_cast<LONG>(gfx.dwWindowExStyle));
        ShowWindow(window, SW_SHOW);
    }
}

void FilterCommand(CConsoleParms* parms, int32_t* setting, D3DTEXTURESTAGESTATETYPE state, const char16_t* format)
{
    int32_t filter = 0;
    if (ConsoleIntArg(parms, 1, &filter) && filter >= 0 && filter < 2147483647)
    {
        *setting = filter;
        if (IDirect3DDevice8* device = Vantor_GetDevice())
            device->SetTextureStageState(0, state, static_cast<DWORD>(filter));
        ComPrintf(format, filter, GetTexFilterName(filter));
        return;
    }
    ComPrintf(format, *setting, GetTexFilterName(*setting));
    ComPrintf(u"Filter can be :");
    for (int n = 0; n <= 5; ++n) ComPrintf(u"%d -- %s", n, GetTexFilterName(n));
}

void MouseInfoCommand(CConsoleParms* parms)
{
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    if (parms->NumTokens(u' ') < 2)
    {
        ComPrintf(u"r_MouseInfo command format:");
        ComPrintf(u"r_MouseInfo [InfoType] [1/0]");
        ComPrintf(u"MouseInfo status:");
        ComPrintf(u"MouseInfo MU = %d", gfx.r_MouseInfoMU);
        ComPrintf(u"MouseInfo MB = %d", gfx.r_MouseInfoMB);
        ComPrintf(u"MouseInfo Pos = %d", gfx.r_MouseInfoPos);
        ComPrintf(u"MouseInfo Zone = %d", gfx.r_MouseInfoZone);
        return;
    }
    const std::string kind = DisplayUpperWord(parms, 1, 255);
    BOOL* setting = nullptr;
    const char16_t* line = nullptr;
    if (kind == "MU")
        setting = &gfx.r_MouseInfoMU, line = u"MouseInfo MU = %d";
    else if (kind == "MB")
        setting = &gfx.r_MouseInfoMB, line = u"MouseInfo MB = %d";
    else if (kind == "POS")
        setting = &gfx.r_MouseInfoPos, line = u"MouseInfo Pos = %d";
    else if (kind == "ZONE")
        setting = &gfx.r_MouseInfoZone, line = u"MouseInfo Zone = %d";
    else
    {
        ComPrintf(u"Invalid parameter 1 (%S) !", kind.c_str());
        ComPrintf(u"Valid parameter 1 can be 'MU','MB' or 'Pos' !");
        return;
    }
    int32_t value = 0;
    if (parms->NumTokens(u' ') >= 3 && ConsoleIntArg(parms, 2, &value))
    {
        *setting = value;
        // The position and zone overlays exclude each other: the one just set wins.
        if (gfx.r_MouseInfoPos && gfx.r_MouseInfoZone)
        {
            if (setting == &gfx.r_MouseInfoPos) gfx.r_MouseInfoZone = 0;
            if (setting == &gfx.r_MouseInfoZone) gfx.r_MouseInfoPos = 0;
        }
    }
    ComPrintf(line, *setting);
}

void RenderUnitCommand(CConsoleParms* parms)
{
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    const int tokens = parms->NumTokens(u' ');
    if (tokens <= 1)
    {
        ComPrintf(u"Render Unit Settings:");
        ComPrintf(u"    ALL        = %d", gfx.r_RenderUnit);
        ComPrintf(u"    Cha        = %d", gfx.r_RenderCha);
        ComPrintf(u"    Effect     = %d", gfx.r_RenderEffect);
        ComPrintf(u"    Surface    = %d", gfx.r_RenderSurface);
        ComPrintf(u"    Tree       = %d", gfx.r_RenderTree);
        ComPrintf(u"    Building   = %d", gfx.r_RenderBuilding);
        ComPrintf(u"    GroundSpot = %d", gfx.r_RenderGroundSpot);
        ComPrintf(u"    Shatter    = %d", gfx.r_RenderShatter);
        ComPrintf(u"    LoudSpeaker= %d", gfx.r_RenderLoudSpeaker);
        return;
    }
    const std::string kind = DisplayUpperWord(parms, 1, 255);
    BOOL* setting = nullptr;
    const char16_t* name = nullptr;
    switch (kind.empty() ? '\0' : kind[0])
    {
        case 'A':
            setting = &gfx.r_RenderUnit, name = u"ALL";
            break;
        case 'B':
            setting = &gfx.r_RenderBuilding, name = u"Building";
            break;
        case 'C':
            setting = &gfx.r_RenderCha, name = u"Cha";
            break;
        case 'E':
            setting = &gfx.r_RenderEffect, name = u"Effect";
            break;
        case 'G':
            setting = &gfx.r_RenderGroundSpot, name = u"GroundSpot";
            break;
        case 'L':
            setting = &gfx.r_RenderLoudSpeaker, name = u"LoudSpeaker";
            break;
        case 'T':
            setting = &gfx.r_RenderTree, name = u"Tree";
            break;
        case 'S':
            if (kind.size() > 1 && kind[1] == 'H') setting = &gfx.r_RenderShatter, name = u"Shatter";
            if (kind.size() > 1 && kind[1] == 'U') setting = &gfx.r_RenderSurface, name = u"Surface";
            if (!setting) return;
            break;
        default:
            ComPrintf(u"Unknown Type!");
            return;
    }
    int32_t value = 0;
    if (tokens == 2)
        ComPrintf(u"RenderUnit %s = %d", name, *setting);
    else if (ConsoleIntArg(parms, 2, &value))
    {
        *setting = value != 0 ? 1 : 0;
        ComPrintf(u"Ok! Set RenderUnit %s = %d Done!", name, *setting);
    }
}

// The quality levels: the setting, its apply step, the reply.
void QualityCommand(CConsoleParms* parms, int32_t* setting, void (COption::*apply)(), const char16_t* format)
{
    int32_t value = 0;
    if (ConsoleIntArg(parms, 1, &value))
    {
        *setting = value;
        if (apply) (g_Option.*apply)();
    }
    ComPrintf(format, *setting);
}

void VisibleDistCommand(CConsoleParms* parms, float* setting, const char16_t* format)
{
    float value = 0.0f;
    if (ConsoleFloatArg(parms, 1, &value))
    {
        *setting = value;
        g_CfgMirvane.m_Graphic.UpdateVisibleDistSq(g_CfgMirvane.m_UI.ui_VisibleRange);
    }
    ComPrintf(format, static_cast<double>(*setting));
}

void TerrainInfoCommand()
{
    auto* scene = dynamic_cast<CClientScene*>(GetActiveScene());
    CDynamicTerrain* terrain = scene ? scene->GetTerrain() : nullptr;
    if (!terrain || !terrain->IsBuilt())
    {
        ComPrintf(u"Can not print terrain info");
        return;
    }
    ComPrintf(u"terrain info:");
    ComPrintf(u"-------------------");
    ComPrintf(u"TerrainBlock count: Loaded=%u, Visibled=%u", terrain->GetNumBlocks(), terrain->GetNumVisibleBlocks());
    ComPrintf(u"OutlyingBlock count: Visibled=%u", terrain->GetNumVisibleOutlyingBlocks());
    ComPrintf(u"visible Local TB=%u, visible Extern TB=%u", terrain->GetNumVisibleBlocks(),
              terrain->GetNumExternVisibleBlocks());
    ComPrintf(u" ");
}

void FloatSetting(CConsoleParms* parms, float* setting, const char16_t* format)
{
    float value = 0.0f;
    if (ConsoleFloatArg(parms, 1, &value))
        *setting = value;
    else
        ComPrintf(format, static_cast<double>(*setting));
}
}  // namespace

const char16_t* GetTexFilterName(int filter)
{
    switch (filter)
    {
        case 0:
            return u"D3DTEXF_NONE";
        case 1:
            return u"D3DTEXF_POINT";
        case 2:
            return u"D3DTEXF_LINEAR";
        case 3:
            return u"D3DTEXF_ANISOTROPIC";
        default:
            return u"Unknown";
    }
}

bool HandleDisplayCmd(uint32_t id, CConsoleParms* parms)
{
    SConfigGraphic& gfx = g_CfgMirvane.m_Graphic;
    int32_t value = 0;
    switch (id)
    {
        case 16:
            TerrainSwitch(parms, &gfx.r_TerrianLOD, u"r_TerrianLOD = 1", u"r_TerrianLOD = 0");
            break;
        case 17:
            TerrainSwitch(parms, &gfx.r_TerrianQuadtree, u"r_TerrianQuadtree = 1", u"r_TerrianQuadtree = 0");
            break;
        case 18:
            WireFrameCommand(parms);
            break;
        case 19:
            ResolutionCommand(parms);
            break;
        case 20:
            WindowedCommand(parms);
            break;
        case 21:
            FilterCommand(parms, &gfx.r_MipFilter, D3DTSS_MIPFILTER, u"r_MipFilter = %d(%s)");
            break;
        case 22:
            FilterCommand(parms, &gfx.r_MinFilter, D3DTSS_MINFILTER, u"r_MinFilter = %d(%s)");
            break;
        case 23:
            FilterCommand(parms, &gfx.r_MagFilter, D3DTSS_MAGFILTER, u"r_MagFilter = %d(%s)");
            break;
        case 24:
            MouseInfoCommand(parms);
            break;
        case 26:
            QualityCommand(parms, &gfx.r_ChaTexQualityLevel, &COption::ApplyChaTexQuality,
                           u"r_ChaTexQualityLevel = %d");
            break;
        case 27:
            QualityCommand(parms, &gfx.r_SceneTexQualityLevel, &COption::ApplySceneTexQuality,
                           u"r_SceneTexQualityLevel = %d");
            break;
        case 28:
            if (ConsoleIntArg(parms, 1, &value))
            {
                gfx.r_SKLShaderLevel = value;
                if (CSkeletonMng* skeletons = CSkeletonMng::s_pSkeletonMng)
                    skeletons->GetMeshDataMng()->SetSkeletonRenderPath(value);
            }
            ComPrintf(u"r_SKLShaderLevel = %d", gfx.r_SKLShaderLevel);
            break;
        case 29:
            QualityCommand(parms, &gfx.r_ShadowLevel, &COption::ApplyShadowLevel, u"r_ShadowLevel = %d");
            break;
        case 30:
            QualityCommand(parms, &gfx.r_DynamicLightLevel, &COption::ApplyDynamicLightLevel,
                           u"r_DynamicLightLevel = %d");
            break;
        case 32:
            RenderUnitCommand(parms);
            break;
        case 41:
            if (CClientSceneMng* mng = DisplaySceneMng())
            {
                CRenderableObjManager& objs = mng->GetRenderableObjMgr();
                if (ConsoleIntArg(parms, 1, &value))
                {
                    objs.EnableRenderPlayerOnly(value);
                    ComPrintf(u"r_RenderPlayerOnly %d", objs.IsRenderPlayerOnly());
                }
                else
                    ComPrintf(u"r_RenderPlayerOnly %d (0 - 关闭；1 - 打开)", objs.IsRenderPlayerOnly());
            }
            break;
        case 42:
            FloatSetting(parms, &gfx.r_HeaderNameDefaultHeight, u"R_HeaderNameDefaultHeight %f (高度)");
            break;
        case 43:
            if (ConsoleIntArg(parms, 1, &value))
                gfx.r_EnableAutoAdjustChaNum = value;
            else
                ComPrintf(u"r_AutoAdjustChaFrameNum %d", gfx.r_EnableAutoAdjustChaNum);
            break;
        case 44:
            FloatSetting(parms, &gfx.r_AutoAdjustChaNumMinFPS, u"r_AutoAdjustChaNumMinFPS %.2f");
            break;
        case 45:
            FloatSetting(parms, &gfx.r_AutoAdjustChaNumMaxFPS, u"r_AutoAdjustChaNumMaxFPS %.2f");
            break;
        case 47:
        {
            float timeOff = 0.0f;
            if (ConsoleFloatArg(parms, 1, &timeOff))
                CModuleMng::SetChaFrameMaxTimeOff(timeOff);
            else
                ComPrintf(u"r_ChaFrameMaxTimeOff %f", static_cast<double>(CModuleMng::GetChaFrameMaxTimeOff()));
            break;
        }
        case 48:
            VisibleDistCommand(parms, &gfx.r_VisibleDistFar, u"r_VisibleDistFar = %f");
            break;
        case 49:
            VisibleDistCommand(parms, &gfx.r_VisibleDistMiddle, u"r_VisibleDistMiddle = %f");
            break;
        case 50:
            VisibleDistCommand(parms, &gfx.r_VisibleDistNear, u"r_VisibleDistNear = %f");
            break;
        case 51:
        {
            float enable = 0.0f;
            if (ConsoleFloatArg(parms, 1, &enable)) gfx.r_OutlyingEnable = enable != 0.0f ? 1 : 0;
            ComPrintf(u"r_OutlyingEnable = %d", gfx.r_OutlyingEnable);
            break;
        }
        case 52:
            TerrainInfoCommand();
            break;
        default:
            return false;
    }
    return true;
}
