#include "client/app/StatusOverlay.h"

#include <cmath>
#include <cstdio>

#include "base/log/ErrorReport.h"
#include "base/time/ProfileManager.h"
#include "base/time/ProfileNode.h"
#include "brelix/BXSafeStr.h"
#include "client/app/GameApp.h"
#include "netclient/NewNetClient.h"
#include "system/camera/GameEye.h"
#include "system/config/SystemConfig.h"
#include "system/core/ModuleMng.h"
#include "system/scene/ClientScene.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "ui/core/UIServer.h"
#include "vantor/DynamicTerrain.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"

namespace
{
constexpr DWORD kStatusTraceCode = 0xE0010000u;
constexpr DWORD kStatusGreen = 0xFF00FF00u;
constexpr int kProfileColumns[6] = {2, 47, 267, 347, 447, 577};

enum EStatusLine
{
    kLineAdapter,
    kLineDevice,
    kLineDisplayFps,
    kLineLogicFps,
    kLineGeoCount,
    kLineGeoFaces,
    kLineEye,
    kLinePing,
    kLineChaFrameTimeOff,
    kLineDynamicVisibleRange,
};

struct SStatusRefresh
{
    float fLastTrace = 0.0f;
    float fLastRefresh = 0.0f;
    float fShownDisplayFps = 0.0f;
    float fShownLogicFps = 0.0f;
    uint32_t dwShownPing = 0;
    uint32_t dwShownServerDiff = 0;
};
SStatusRefresh g_StatusRefresh;

std::u16string WidenAscii(const char* text)
{
    std::u16string out;
    for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    return out;
}

std::u16string StatusPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::u16string StatusPrintf(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    return WidenAscii(text);
}

unsigned RoundedLimit(float limit)
{
    return static_cast<unsigned>(limit + 0.5f);
}

void PutStatusLine(char16_t* line, const std::u16string& text)
{
    BX_SafeStrCpyW(line, CGameApp::kStatusLineSize, text.c_str());
}

void AddProfileRow(std::vector<SStatusOverlayText>& out, int y, const std::u16string& index, const CProfileNode& node)
{
    const float calls = static_cast<float>(node.GetTotalCalls());
    const float average = node.GetTotalCalls() < 1 ? 0.0f : node.GetTotalTime() / calls * 1000.0f;
    const std::u16string cells[6] = {
        index,
        node.GetName() ? std::u16string(node.GetName()) : std::u16string(),
        StatusPrintf("%.2f", static_cast<double>(node.GetPercentInParent() * 100.0f)),
        StatusPrintf("%.2f", static_cast<double>(node.GetTotalTime() * 1000.0f)),
        StatusPrintf("%d", node.GetTotalCalls()),
        StatusPrintf("%.2f(%.2f)", static_cast<double>(node.GetPeakValue() * 1000.0f), static_cast<double>(average)),
    };
    for (int c = 0; c < 6; ++c) out.push_back({kProfileColumns[c], y, kStatusGreen, cells[c]});
}
}  // namespace

const char* StatusFormatName(D3DFORMAT format)
{
    switch (static_cast<int>(format))
    {
        case 0:
            return "D3DFMT_UNKNOWN";
        case 21:
            return "D3DFMT_A8R8G8B8";
        case 22:
            return "D3DFMT_X8R8G8B8";
        case 23:
            return "D3DFMT_R5G6B5";
        case 24:
            return "D3DFMT_X1R5G5B5";
        case 25:
            return "D3DFMT_A1R5G5B5";
        case 70:
            return "D3DFMT_D16_LOCKABLE";
        case 71:
            return "D3DFMT_D32";
        case 73:
            return "D3DFMT_D15S1";
        case 75:
            return "D3DFMT_D24S8";
        case 79:
            return "D3DFMT_D24X4S4";
        case 80:
            return "D3DFMT_D16";
        default:
            return "not support";
    }
}

const char* VertexProcessingSuffix(DWORD flags, int hal)
{
    if ((flags & 0x40) && (flags & 0x10)) return hal ? " (pure hw vp)" : " (simulated pure hw vp)";
    if (flags & 0x40) return hal ? " (hw vp)" : " (simulated hw vp)";
    if (flags & 0x80) return hal ? " (mixed vp)" : " (simulated mixed vp)";
    if (flags & 0x20) return " (sw vp)";
    return "";
}

std::u16string FrameRateLine(const char* label, float rate, float limit)
{
    if (limit < 1.0f) return StatusPrintf("%s:%.02f/unlimit", label, static_cast<double>(rate));
    return StatusPrintf("%s:%.02f/%u", label, static_cast<double>(rate), RoundedLimit(limit));
}

SStatusGeoCounts GatherStatusGeoCounts(CScene& scene)
{
    // Totals are what the scene holds (counted as objects attach); visible figures are the
    // client scene's counts of the last frame.
    SStatusGeoCounts counts;
    const SVisibleCount& total = scene.GetUnitCount();
    auto* client = dynamic_cast<CClientScene*>(&scene);
    const SVisibleCount visible = client ? *client->GetVisibleCount() : SVisibleCount();
    counts.dwChaObjs[0] = visible.m_dwNumDynamicObjs;
    counts.dwChaObjs[1] = total.m_dwNumDynamicObjs;
    counts.dwChaFaces[0] = visible.m_dwNumDynamicFaces;
    counts.dwChaFaces[1] = total.m_dwNumDynamicFaces;
    counts.dwTreeObjs[0] = visible.m_dwNumStaticObjs;
    counts.dwTreeObjs[1] = total.m_dwNumStaticObjs;
    counts.dwTreeFaces[0] = visible.m_dwNumStaticFaces;
    counts.dwTreeFaces[1] = total.m_dwNumStaticFaces;
    counts.dwBuildingObjs[0] = visible.m_dwNumGridObjs;
    counts.dwBuildingObjs[1] = total.m_dwNumGridObjs;
    counts.dwBuildingFaces[0] = visible.m_dwNumGridFaces;
    counts.dwBuildingFaces[1] = total.m_dwNumGridFaces;
    counts.dwSurfaceObjs[0] = visible.m_dwNumSurfaceObjs;
    counts.dwSurfaceObjs[1] = total.m_dwNumSurfaceObjs;
    counts.dwSurfaceFaces[0] = visible.m_dwNumSurfaceFaces;
    counts.dwSurfaceFaces[1] = total.m_dwNumSurfaceFaces;
    counts.dwOtherObjs = visible.m_dwNumAirObjs;
    counts.dwOtherFaces = visible.m_dwNumAirFaces;
    counts.dwSceneTotalFaces = scene.GetFaceNum();
    counts.dwVisibleTerrainBlocks = visible.m_dwNumMBs;
    if (const CGameMap* map = scene.GetMap())
    {
        counts.dwTerrainCols = map->GetData().m_dwUnitCols;
        counts.dwTerrainRows = map->GetData().m_dwUnitRows;
    }
    if (client && client->GetTerrain() && g_CfgMirvane.m_Graphic.r_OutlyingEnable)
    {
        counts.dwOutlyingFaces[0] = 2 * client->GetTerrain()->GetNumVisibleOutlyingBlocks();
        counts.dwOutlyingFaces[1] = 2 * client->GetTerrain()->GetNumOutlyingBlocks();
    }
    return counts;
}

std::u16string GeoFacesLine(const SStatusGeoCounts& c)
{
    const uint32_t terrainVisible = 32 * c.dwVisibleTerrainBlocks;
    const uint32_t terrainTotal = 2 * c.dwTerrainCols * c.dwTerrainRows;
    const uint32_t visible = c.dwOtherFaces + terrainVisible + 2 * c.dwSurfaceFaces[0] + c.dwChaFaces[0] +
                             c.dwBuildingFaces[0] + c.dwOutlyingFaces[0];
    const uint32_t total = c.dwSceneTotalFaces + terrainTotal + c.dwOutlyingFaces[1];
    return StatusPrintf("TotalFaces:%u/%u,Cha:%u/%u,Tree:%u/%u,Building:%u/%u,Surface:%u/%u,Terrain:%u/%u", visible,
                        total, c.dwChaFaces[0], c.dwChaFaces[1], c.dwTreeFaces[0], c.dwTreeFaces[1],
                        c.dwBuildingFaces[0], c.dwBuildingFaces[1], c.dwSurfaceFaces[0], c.dwSurfaceFaces[1],
                        terrainVisible, terrainTotal);
}

std::u16string GeoObjectsLine(const SStatusGeoCounts& c)
{
    const uint32_t visible =
        c.dwOtherObjs + c.dwChaObjs[0] + c.dwTreeObjs[0] + c.dwBuildingObjs[0] + c.dwSurfaceObjs[0];
    return StatusPrintf("TotalObjs:%u/?,Cha:%u/%u,Tree:%u/%u,Building:%u/%u,Surface:%u/%u", visible, c.dwChaObjs[0],
                        c.dwChaObjs[1], c.dwTreeObjs[0], c.dwTreeObjs[1], c.dwBuildingObjs[0], c.dwBuildingObjs[1],
                        c.dwSurfaceObjs[0], c.dwSurfaceObjs[1]);
}

std::vector<SStatusOverlayText> CollectStatusOverlay(const SStatusOverlayInput& in)
{
    std::vector<SStatusOverlayText> out;
    if (in.bShowVersion && !in.bWindowed)
    {
        out.push_back({in.nWinCx - 369, 2, 0xFF000000u, in.version});
        out.push_back({in.nWinCx - 370, 1, 0xFFFFFF00u, in.version});
        out.push_back({in.nWinCx - 369, 22, 0xFF000000u, in.caption});
        out.push_back({in.nWinCx - 370, 21, 0xFFFFFF00u, in.caption});
    }
    int y = 90;
    const auto line = [&](int on, int index)
    {
        if (!on) return;
        out.push_back({2, y, kStatusGreen, in.lines[index]});
        y += 20;
    };
    line(in.bShowDisplayFps, 0);
    line(in.bShowGeoInfo, 1);
    line(in.bShowGeoInfo, 2);
    line(in.bShowEye, 3);
    line(in.bShowLogicFps, 4);
    line(in.bShowPing, 5);
    line(in.bShowChaFrameTimeOff, 6);
    line(in.bShowDynamicVisibleRange, 7);
    if (!in.bShowProfile) return out;

    static const char16_t* const kHeader[6] = {u"索引",         u"名称",         u"百分比(%)",
                                               u"总时间(毫秒)", u"调用次数(次)", u"峰值(平均)(毫秒)"};
    for (int c = 0; c < 6; ++c) out.push_back({kProfileColumns[c], y, kStatusGreen, kHeader[c]});
    const CProfileNode* root = in.pProfileRoot;
    if (!root) return out;
    AddProfileRow(out, y + 20, u"-1", *root);
    // The rule is filled in place: moving a fresh 83-character text in trips GCC 12's bounds
    // warning at -O2.
    SStatusOverlayText& rule = out.emplace_back();
    rule.x = 2;
    rule.y = y + 40;
    rule.color = kStatusGreen;
    rule.text.assign(83, u'-');
    int row = y + 60;
    int index = 0;
    for (const CProfileNode* child = root->GetChild(); child; child = child->GetSibling(), ++index, row += 20)
    {
        const std::u16string label = (child->GetChild() ? StatusPrintf("+ %d", index) : StatusPrintf("  %d", index));
        AddProfileRow(out, row, label, *child);
    }
    return out;
}

void CGameApp::UpdateDeviceText()
{
    const char* lockable = g_CfgMirvane.m_VantorCfg.bBackBufferLockable ? "TRUE" : "FALSE";
    const int hal = Vantor_GetCurrDeviceType() == D3DDEVTYPE_HAL ? 1 : 0;
    std::u16string adapter = u"Adapter: ";
    if (hal)
    {
        const char16_t* info = Vantor_GetAdapterInfoW();
        adapter += info ? info : u"";
    }
    else
    {
        adapter += u"Unknown (because device'type is REF)";
    }
    PutStatusLine(m_szStatus[kLineAdapter], adapter);
    std::u16string device = StatusPrintf("Device Type:%s, Pixel Format:%s, BackBuffer Lockable =%s",
                                         hal ? "HAL" : "REF", StatusFormatName(Vantor_GetCurrD3dFormat()), lockable);
    device += WidenAscii(VertexProcessingSuffix(Vantor_GetCreateFlags(), hal));
    PutStatusLine(m_szStatus[kLineDevice], device);
}

void CGameApp::UpdateStatusText()
{
    SStatusRefresh& s = g_StatusRefresh;
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    const float now = CGameClock::GetClock() ? CGameClock::GetClock()->GetAppTime() : 0.0f;
    CNewNetClient* net = CNewNetClient::m_pNewNetClient;
    const uint32_t ping = net ? net->m_dwPingTime : 0;
    const uint32_t serverDiff = net ? net->m_dwServerTimeDiff : 0;

    if (now - s.fLastTrace >= ui.ui_LogFpsPingInterval)
    {
        s.fLastTrace = now;
        if (g_bGameActive && ui.ui_LogFpsPing)
            OutputError(kStatusTraceCode, __FILE__, __LINE__, "Trace Fps:%.02f/%u Ping:%u/%u\n",
                        static_cast<double>(GetDisplayFPS()), RoundedLimit(gfRealLogicFPSLimit), ping, serverDiff);
    }
    if (now - s.fLastRefresh < 0.5f) return;
    s.fLastRefresh = now;

    CSceneMng* scenes = CSceneMng::GetSceneMng();
    CScene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    if (g_bGameActive)
    {
        if (ui.ui_ShowDisplayFps && std::fabs(GetDisplayFPS() - s.fShownDisplayFps) > 0.01f)
        {
            s.fShownDisplayFps = GetDisplayFPS();
            PutStatusLine(m_szStatus[kLineDisplayFps],
                          FrameRateLine("Display Fps", s.fShownDisplayFps, gfRealDisplayFPSLimit));
        }
        if (ui.ui_ShowLogicFps && std::fabs(GetLogicFPS() - s.fShownLogicFps) > 0.01f)
        {
            s.fShownLogicFps = GetLogicFPS();
            PutStatusLine(m_szStatus[kLineLogicFps], FrameRateLine("Logic Fps", s.fShownLogicFps, gfRealLogicFPSLimit));
        }
        if (ui.ui_ShowPing && (ping != s.dwShownPing || serverDiff != s.dwShownServerDiff))
        {
            s.dwShownPing = ping;
            s.dwShownServerDiff = serverDiff;
            PutStatusLine(m_szStatus[kLinePing], StatusPrintf("Ping: %u/%u", ping, serverDiff));
        }
        if (ui.ui_ShowChaFrameTimeOff)
            PutStatusLine(m_szStatus[kLineChaFrameTimeOff],
                          StatusPrintf("ChaFrameTimeOff: %.02f", static_cast<double>(GetChaFrameTimeOff())));
        if (ui.ui_ShowDynamicVisibleRange)
            PutStatusLine(m_szStatus[kLineDynamicVisibleRange],
                          StatusPrintf("DynamicVisibleRange: %.02f", static_cast<double>(GetDynamicVisibleRange())));
        if (ui.ui_ShowGeoInfo && scene)
        {
            const SStatusGeoCounts counts = GatherStatusGeoCounts(*scene);
            PutStatusLine(m_szStatus[kLineGeoFaces], GeoFacesLine(counts));
            PutStatusLine(m_szStatus[kLineGeoCount], GeoObjectsLine(counts));
        }
    }
    if (ui.ui_ShowEyeStatus && scene)
    {
        if (const CGameEye* eye = CGameEye::s_pGameEye)
        {
            const D3DXVECTOR3& pos = eye->GetPos();
            PutStatusLine(m_szStatus[kLineEye],
                          StatusPrintf("Eye:Pos(%.02f,%.02f,%.02f) Yaw=%.02f Pitch=%.02f Zoom=%.02f",
                                       static_cast<double>(pos.x), static_cast<double>(pos.y),
                                       static_cast<double>(pos.z), static_cast<double>(eye->GetYaw() * 57.295776f),
                                       static_cast<double>(eye->GetPitch() * 57.295776f),
                                       static_cast<double>(eye->GetFarDist())));
        }
    }
}

HRESULT CGameApp::DrawStatusOverlay(IDirect3DDevice8*)
{
    const SConfigUI& ui = g_CfgMirvane.m_UI;
    SStatusOverlayInput in;
    in.bShowVersion = ui.ui_ShowVersion;
    in.bWindowed = g_CfgMirvane.m_VantorCfg.bWindowed;
    in.nWinCx = static_cast<int>(GetWinCx());
    in.version = m_szVersion;
    in.caption = m_strServerAreaCaption;
    in.bShowDisplayFps = ui.ui_ShowDisplayFps;
    in.bShowGeoInfo = ui.ui_ShowGeoInfo;
    in.bShowEye = ui.ui_ShowEyeStatus;
    in.bShowLogicFps = ui.ui_ShowLogicFps;
    in.bShowPing = ui.ui_ShowPing;
    in.bShowChaFrameTimeOff = ui.ui_ShowChaFrameTimeOff;
    in.bShowDynamicVisibleRange = ui.ui_ShowDynamicVisibleRange;
    in.bShowProfile = ui.ui_ShowProfileInfo;
    const int lineOf[8] = {kLineDisplayFps, kLineGeoFaces, kLineGeoCount,        kLineEye,
                           kLineLogicFps,   kLinePing,     kLineChaFrameTimeOff, kLineDynamicVisibleRange};
    for (int i = 0; i < 8; ++i) in.lines[i] = m_szStatus[lineOf[i]];
    if (in.bShowProfile)
    {
        CProfileManager::StatInfo(1);
        in.pProfileRoot = CProfileManager::GetRootNode();
    }
    CUIServer* server = CUIServer::svrGetUIServer();
    if (!server) return 0;
    CUIDriver& driver = server->svrGetUIDriver();
    driver.SetFontType(0);
    driver.BeginBatchRenderFont(nullptr);
    for (const SStatusOverlayText& text : CollectStatusOverlay(in))
        driver.DrawTextA(text.text.c_str(), text.x, text.y, text.color, nullptr);
    driver.EndBatchRenderFont();
    return 0;
}
