#include "system/core/ModuleMng.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "d3d8/D3D8.h"
#include "rules/data/formula/FormulaParameter.h"
#include "sorrel/SorrelVideo.h"
#include "system/config/SystemConfig.h"
#include "system/core/ExeFolder.h"
#include "system/core/MathFunctions.h"
#include "system/core/PathMng.h"
#include "system/core/SysGlobals.h"
#include "system/input/Checker.h"
#include "system/scene/ClientScene.h"
#include "system/scene/ClientSceneMng.h"
#include "system/sceneobj/SceneObj.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/thread.h"
#include "win32ui/window.h"

CModuleMng* CModuleMng::m_pModuleMng = nullptr;
float CModuleMng::s_fChaFrameMaxTimeOff = 0.33333334f;
float gfRealDisplayFPSLimit = -1.0f;
float gfRealLogicFPSLimit = -1.0f;
int g_bGameActive = 0;
int g_bGameMinimized = 1;

namespace
{
constexpr DWORD kModuleMngCode = 0xE0010000u;
constexpr const char* kModuleMngSource = "ModuleMng";
constexpr int32_t kUnlimitedCustomVersion = 2147483647;
constexpr float kLogicMeasurePeriod = 3.0f;
constexpr float kDisplayMeasurePeriod = 0.5f;
constexpr float kIdleIntervalWithoutLimit = 0.067f;

// Counts a frame; once more than `period` seconds have passed since the last measurement,
// the rate becomes the frames counted over that time.
void CountFrame(int* frames, float* since, float* rate, float now, float period)
{
    ++*frames;
    if (now - *since <= period) return;
    *rate = static_cast<float>(*frames) / (now - *since);
    *frames = 0;
    *since = now;
}

// A host without device (a server or an editor) has nothing to lose.
bool IsDeviceCooperative()
{
    IDirect3DDevice8* device = Vantor_GetDevice();
    return !device || SUCCEEDED(device->TestCooperativeLevel());
}
}  // namespace

CModuleMng::CModuleMng()
    : m_szModulePath{},
      m_szIncludePath{},
      m_fNetFPS(0.0f),
      m_fDisplayFPS(0.0f),
      m_fLogicFPS(0.0f),
      m_fChaFrameTimeOff(1.0f / 60.0f),
      m_fDynamicVisibleRange(g_CfgMirvane.m_UI.ui_VisibleRange),
      m_bDeviceLost(0),
      m_pModule(nullptr),
      m_dwWinCx(0),
      m_dwWinCy(0),
      m_hMainWnd(nullptr),
      m_hInstance(nullptr),
      m_dwClientCx(0),
      m_dwClientCy(0),
      m_bBuilt(0),
      m_fLogicMeasureTime(-FLT_MAX),
      m_fDisplayMeasureTime(-FLT_MAX)
{
    if (!m_pModuleMng) m_pModuleMng = this;
    m_State.eState = MODULE_NONE;
    m_State.eNewState = MODULE_NONE;
    InitPath();
}

CModuleMng::~CModuleMng()
{
    if (m_pModuleMng == this) m_pModuleMng = nullptr;
}

void CModuleMng::InitPath()
{
    GetExeFolder(m_szModulePath, sizeof(m_szModulePath));
    JoinPathText(m_szIncludePath, sizeof(m_szIncludePath), m_szModulePath, "..\\Include\\");
    char root[PATH_SIZE];
    JoinPathText(root, sizeof(root), m_szModulePath, "..\\");
    g_PathMng.Init(root, nullptr);
}

void CModuleMng::SendGlobalMsg(UINT msg)
{
    if (gpMsgPool) gpMsgPool->SendGlobalMsg(msg, 0, 0);
}

void CModuleMng::SetWinSizeByResolution(ENUM_VANTOR_RESOLUTION resolution)
{
    m_dwWinCx = static_cast<UINT>(Vantor_GetWinCxByRes(resolution));
    m_dwWinCy = static_cast<UINT>(Vantor_GetWinCyByRes(resolution));
}

HRESULT CModuleMng::Build()
{
    m_State.eResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    m_State.eNewResolution = g_CfgMirvane.m_VantorCfg.eResolution;
    SetWinSizeByResolution(m_State.eResolution);
    if (m_dwClientCx == 0) m_dwClientCx = m_dwWinCx;
    if (m_dwClientCy == 0) m_dwClientCy = m_dwWinCy;
    m_pModule = nullptr;
    m_bBuilt = 1;
    m_Clock.StartAppClock(1);
    return 0;
}

HRESULT CModuleMng::Release()
{
    m_Clock.StartAppClock(0);
    if (m_pModule) m_pModule->Release();
    m_bBuilt = 0;
    return S_OK;
}

HRESULT CModuleMng::LogicFrame()
{
    return m_pModule ? m_pModule->LogicFrame() : 0;
}

HRESULT CModuleMng::NetFrame()
{
    return m_pModule ? m_pModule->NetFrame() : 0;
}

HRESULT CModuleMng::FrameMove(int)
{
    AdjustVisibleRange();
    if (!m_pModule) return 0;
    const float appTime = CGameClock::m_pClock ? CGameClock::m_pClock->GetAppTime() : 0.0f;
    return m_pModule->FrameMove(appTime);
}

HRESULT CModuleMng::Render()
{
    return m_pModule ? m_pModule->Render(Vantor_GetDevice()) : 0;
}

void CModuleMng::AdjustVisibleRange()
{
    const SConfigGraphic& graphic = g_CfgMirvane.m_Graphic;
    const float configured = g_CfgMirvane.m_UI.ui_VisibleRange;
    if (m_fRegrowThreshold == 0.0f) m_fRegrowThreshold = 4.0f * 4.0f;
    if (!graphic.bAutoAdjustVisibleRange || !g_bGameActive)
    {
        m_fDynamicVisibleRange = configured;
        return;
    }
    const float lower = configured * 0.7f;
    const float speed = m_fDynamicVisibleRange > 60.0f ? 2.5f : 1.0f;
    const float step = GetClockDisplayElapsedTime() * speed * 4.0f;
    if (m_fDisplayFPS < graphic.r_AutoAdjustMinFPS && m_fDynamicVisibleRange > lower)
    {
        m_fVisibleRangeSum -= step;
        m_fDynamicVisibleRange -= step;
        if (m_fDynamicVisibleRange < lower)
            m_fDynamicVisibleRange = lower;
        else if (std::fabs(m_fVisibleRangeSum) > 7.0f)
            m_fVisibleRangeSum = 0.0f;
        g_CfgMirvane.m_Graphic.UpdateVisibleDistSq(m_fDynamicVisibleRange);
    }
    else if (m_fDisplayFPS > graphic.r_AutoAdjustMaxFPS && m_fDynamicVisibleRange < configured)
    {
        m_fVisibleRangeSum += step;
        m_fDynamicVisibleRange += step;
        if (m_fDynamicVisibleRange > configured)
            m_fDynamicVisibleRange = configured;
        else if (std::fabs(m_fVisibleRangeSum) > m_fRegrowThreshold)
        {
            m_fVisibleRangeSum = 0.0f;
            // A whole step wider: the current scene is clipped again around the player.
            CChecker* checker = CChecker::GetChecker();
            CSceneObj* player = checker ? checker->GetCurrentPlayer() : nullptr;
            if (CClientScene* scene = GetCurrentClientScene(); scene && player)
                scene->ForceClipScene(player->GetPos()->x, player->GetPos()->z, -1.0f);
        }
        g_CfgMirvane.m_Graphic.UpdateVisibleDistSq(m_fDynamicVisibleRange);
    }
}

void CModuleMng::SetDynamicVisibleRange(float)
{
    m_fDynamicVisibleRange = g_CfgMirvane.m_UI.ui_VisibleRange;
}

void CModuleMng::SetChaFrameMaxTimeOff(float value)
{
    if (value > 0.0f) s_fChaFrameMaxTimeOff = value;
}

void CModuleMng::SetMainWnd(HWND window)
{
    m_hMainWnd = window;
    RECT rect{};
    if (window && GetClientRect(window, &rect))
    {
        m_dwClientCx = static_cast<UINT>(rect.right - rect.left);
        m_dwClientCy = static_cast<UINT>(rect.bottom - rect.top);
    }
}

int CModuleMng::GetVPPosX() const
{
    POINT origin{0, 0};
    if (!m_hMainWnd || !ClientToScreen(m_hMainWnd, &origin)) return 0;
    return origin.x;
}

int CModuleMng::GetVPPosY() const
{
    POINT origin{0, 0};
    if (!m_hMainWnd || !ClientToScreen(m_hMainWnd, &origin)) return 0;
    return origin.y;
}

BOOL CModuleMng::GetCursorPos(POINT* point) const
{
    if (!point || !::GetCursorPos(point)) return 0;
    return ScreenToClient(m_hMainWnd, point);
}

BOOL CModuleMng::SetCursorPos(POINT* point) const
{
    if (!point) return 0;
    ClientToScreen(m_hMainWnd, point);
    return ::SetCursorPos(point->x, point->y);
}

HRESULT CModuleMng::SetResolution(ENUM_VANTOR_RESOLUTION resolution, int applyNow)
{
    m_State.eNewResolution = resolution;
    if (applyNow) return ChangeResolution(resolution, 1);
    return 0;
}

void CModuleMng::StopVideo()
{
    while (Sorrel_VIDEO_IsPlaying()) Sorrel_VIDEO_Stop();
}

HRESULT CModuleMng::ApplyDisplayMode(ENUM_VANTOR_RESOLUTION resolution)
{
    StopVideo();
    SendGlobalMsg(GLBMSG_DISPLAYMODE_CHANGING);
    m_State.eResolution = resolution;
    const HRESULT hr = Vantor_ChangeDisplayMode(resolution, 1);
    if (FAILED(hr))
    {
        const ENUM_VANTOR_RESOLUTION configured = g_CfgMirvane.m_VantorCfg.eResolution;
        char text[256];
        std::snprintf(text, sizeof(text), "Failed to try the resulotion.\n Now, go back to %dX%dX%d. ",
                      Vantor_GetWinCxByRes(configured), Vantor_GetWinCyByRes(configured),
                      Vantor_GetColorDepthByRes(configured));
        VantorSaveLog(0, "%s", text);
        Vantor_DisplayErrorMsg(hr, 2);
        return E_FAIL;
    }
    Vantor_GetCfg(&g_CfgMirvane.m_VantorCfg);
    SetWinSizeByResolution(m_State.eResolution);
    if (gpMsgPool) gpMsgPool->DiscardAllMsg();
    SendGlobalMsg(GLBMSG_DISPLAYMODE_CHANGED);
    if (m_hMainWnd) ShowWindow(m_hMainWnd, SW_SHOWNORMAL);
    return S_OK;
}

HRESULT CModuleMng::ChangeResolution(ENUM_VANTOR_RESOLUTION resolution, int force)
{
    StopVideo();
    if (resolution == m_State.eResolution && !force) return S_OK;
    return ApplyDisplayMode(resolution);
}

HRESULT CModuleMng::ChangeModuleState(ENUM_MODULE_STATE newState)
{
    HRESULT hr = S_OK;
    const ENUM_MODULE_STATE oldState = m_State.eState;
    if (oldState == MODULE_NONE && newState != MODULE_QUIT)
    {
        SendGlobalMsg(GLBMSG_DEVOBJECTS_CHANGING);
        SetWinSizeByResolution(g_CfgMirvane.m_VantorCfg.eResolution);
        hr = Build();
        if (FAILED(hr))
        {
            OutputBadlyError(kModuleMngCode, kModuleMngSource, __LINE__,
                             "ChangeModuleState(): Failed to build ModuleMng ,hr=%lx",
                             static_cast<unsigned long>(static_cast<uint32_t>(hr)));
            return hr;
        }
        if (gpMsgPool) gpMsgPool->DiscardAllMsg();
        SendGlobalMsg(GLBMSG_DEVOBJECTS_CHANGED);
    }
    if (oldState != MODULE_NONE && m_pModule)
    {
        hr = m_pModule->Release();
        if (FAILED(hr))
        {
            OutputBadlyError(kModuleMngCode, kModuleMngSource, __LINE__,
                             "ChangeModuleState(): Failed to call release old module(%d), hr=%lx", oldState,
                             static_cast<unsigned long>(static_cast<uint32_t>(hr)));
            return hr;
        }
    }
    m_State.eState = newState;
    m_pModule = GetModule(newState);
    if (newState == MODULE_QUIT)
    {
        Release();
        return hr;
    }
    if (!m_pModule)
    {
        OutputBadlyError(kModuleMngCode, kModuleMngSource, __LINE__,
                         "CModuleMng::ChangeModuleState(): m_pModule 为NULL，eNewState = %d", newState);
        return E_FAIL;
    }
    hr = m_pModule->Build();
    if (FAILED(hr))
    {
        OutputBadlyError(kModuleMngCode, kModuleMngSource, __LINE__,
                         "ChangeModuleState(): Failed to call build new module(%d), hr=%lx", newState,
                         static_cast<unsigned long>(static_cast<uint32_t>(hr)));
    }
    return hr;
}

void CModuleMng::ChooseFpsLimits(float* displayLimit, float* logicLimit) const
{
    const SConfigGame& game = g_CfgMirvane.m_Game;
    float display = 30.0f;
    if (m_State.eState == MODULE_GAME)
    {
        if (g_bGameMinimized)
            display = 1.0f;
        else if (g_bGameActive && gFormulaParaSet.g_CustomVersion == kUnlimitedCustomVersion &&
                 !game.g_LimitFpsInDevVer)
            display = -1.0f;
        else if (g_bGameActive)
            display = game.g_DisplayFpsLimited;
        else
            display = 12.0f;
    }
    float logic = game.g_LogicFpsLimited;
    if (display > 1.0f && logic > display) logic = display;
    *displayLimit = display;
    *logicLimit = logic;
}

HRESULT CModuleMng::Run()
{
    // 1. Device recovery.
    if (g_SysGobals.nRunMode == CODE_WORKMODE_CLIENT && g_bGameActive && m_bDeviceLost)
    {
        const HRESULT hr = Vantor_PrepareForRender();
        if (SUCCEEDED(hr))
        {
            m_bDeviceLost = 0;
            return hr;
        }
        if (hr == D3DERR_DEVICELOST) return 1;
        VantorSaveLog(0, "Err='%s':\"%s\" in %s, %i\n", Vantor_GetErrorString(hr),
                      "FAILED to call Vantor_PrepareForRender()\n", kModuleMngSource, __LINE__);
        return hr;
    }

    // 2. Clock, queued messages and the keys held (read once per pass: a key's down and up
    //    events span one pass).
    m_Clock.Run();
    if (gpMsgPool) gpMsgPool->Refresh();
    m_KBMng.Refresh();

    // 3. Pending resolution.
    if (m_State.eNewState != MODULE_QUIT && m_State.eNewResolution != m_State.eResolution)
    {
        if (FAILED(ApplyDisplayMode(m_State.eNewResolution)))
        {
            m_State.eNewState = MODULE_QUIT;
            OutputBadlyError(kModuleMngCode, kModuleMngSource, __LINE__, "Set Resolution error.\n");
            return E_FAIL;
        }
    }

    // 4. Pending module state.
    if (m_State.eNewState != m_State.eState) return ChangeModuleState(m_State.eNewState);

    // 5.
    if (!m_pModule) return 0;

    // 6.
    if (!m_hMainThread) m_hMainThread = GetCurrentThread();

    // 7. Frame-rate limits.
    float displayLimit = 0.0f;
    float logicLimit = 0.0f;
    ChooseFpsLimits(&displayLimit, &logicLimit);
    gfRealDisplayFPSLimit = displayLimit;
    gfRealLogicFPSLimit = logicLimit;

    const float appTime = m_Clock.GetAppTime();

    // 8. Logic frame.
    HRESULT logicResult = 0;
    if (m_Clock.PassLogicFrame(logicLimit))
    {
        CountFrame(&m_nLogicFrames, &m_fLogicMeasureTime, &m_fLogicFPS, appTime, kLogicMeasurePeriod);
        if (!IsDeviceCooperative())
        {
            m_bDeviceLost = 1;
            return 1;
        }
        logicResult = LogicFrame();
        if (logicResult == D3DERR_DEVICELOST)
        {
            m_bDeviceLost = 1;
            SetThreadPriority(m_hMainThread, THREAD_PRIORITY_NORMAL);
            return 1;
        }
    }

    // 9. Display frame.
    if (m_Clock.PassDisplay(displayLimit, 0))
    {
        CountFrame(&m_nDisplayFrames, &m_fDisplayMeasureTime, &m_fDisplayFPS, appTime, kDisplayMeasurePeriod);
        if (!IsDeviceCooperative())
        {
            m_bDeviceLost = 1;
            return 1;
        }
        if (FrameMove(0) == D3DERR_DEVICELOST)
        {
            m_bDeviceLost = 1;
            return 1;
        }
        const HRESULT hr = Render();
        if (hr == D3DERR_DEVICELOST)
        {
            m_bDeviceLost = 1;
            return 1;
        }
        return hr;
    }

    // 10. Idle until the next logic frame while the window is inactive. A limit below 1
    // passes every frame, so it idles as without a limit.
    if (!g_bGameActive)
    {
        const float limit = g_CfgMirvane.m_Game.g_LogicFpsLimited;
        const float interval = limit >= 1.0f ? 1.0f / limit : kIdleIntervalWithoutLimit;
        const float elapsed = appTime - m_fLastIdleTime;
        m_fLastIdleTime = appTime;
        if (elapsed < interval) Sleep(static_cast<DWORD>((interval - elapsed) * 1000.0f));
    }
    else
    {
        // An active window waits for its next frame rather than spinning through empty passes:
        // the input that comes meanwhile is taken at that frame either way, and a busy loop
        // would hold a whole core from the rest of the machine.
        const float left = m_Clock.TimeToNextFrame(logicLimit, displayLimit);
        if (left >= 0.001f) Sleep(static_cast<DWORD>(left * 1000.0f));
    }
    return logicResult;
}
