#include "client/app/GameApp.h"

#include <cstdio>
#include <cstring>

#include "base/log/ErrorReport.h"
#include "brelix/BXSafeStr.h"
#include "brelix/VersionFile.h"
#include "client/app/Option.h"
#include "client/app/WinMain.h"
#include "client/common/RandomInt.h"
#include "client/data/DeviceData.h"
#include "client/data/GlbData.h"
#include "client/modules/ChangeRoomLoading.h"
#include "client/modules/CharacterCreate.h"
#include "client/modules/GameLoading.h"
#include "client/modules/LoginModule.h"
#include "client/modules/ModStrategy.h"
#include "client/modules/ShellMainDlg.h"
#include "client/tasks/GameTaskMng.h"
#include "d3d8/D3D8.h"
#include "d3d8/D3DXMath.h"
#include "netclient/NewNetClient.h"
#include "pym/PymInputDevice.h"
#include "quillet/Convert.h"
#include "rules/data/ExcelTextTableData.h"
#include "rules/data/LevelLookups.h"
#include "rules/front/KVPaths.h"
#include "rules/front/KVStartup.h"
#include "rules/records/CombatRecords.h"
#include "rules/services/LockMonitor.h"
#include "sorrel/SorrelConfig.h"
#include "system/actor/ActorSkeleton.h"
#include "system/camera/GameEye.h"
#include "system/config/ConfigGraphic.h"
#include "system/config/SystemConfig.h"
#include "system/core/ConsoleUI.h"
#include "system/core/ExeFolder.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "system/core/SysMessage.h"
#include "system/env/RSMng.h"
#include "system/game/RollingHelp.h"
#include "system/input/Checker.h"
#include "system/scene/ClientSceneMng.h"
#include "system/scene/Scene.h"
#include "system/scene/SceneMng.h"
#include "system/scene/map/GameMap.h"
#include "tress/TressEffectLib.h"
#include "ui/core/CursorManager.h"
#include "ui/core/MouseInput.h"
#include "ui/core/UICore.h"
#include "ui/core/UIServer.h"
#include "vantor/GfxTextDevice3D.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/handle.h"
#include "win32/last_error.h"
#include "win32/profile.h"
#include "win32/sync.h"
#include "win32/system.h"
#include "win32ui/pointer.h"
#include "win32ui/window.h"

CGameApp* gpGameApp = nullptr;

namespace
{
constexpr DWORD kAppErrorCode = 0xE0010000u;
constexpr DWORD kAppInfoCode = 0x60010000u;
constexpr const char* kAppSource = "GameApp";
constexpr const char* kSetupTextFile = "QuvSetupText.ini";
constexpr const char* kVersionDefault = "QUV Online v";
constexpr const char* kInstanceMutexName = "QuvOnline";
constexpr WORD kPingMessage = 2109;
constexpr DWORD kPingIdleInterval = 30000;
constexpr HRESULT kDeviceLost = static_cast<HRESULT>(0x88760868u);

constexpr const char16_t* kStatusInitial[CGameApp::kStatusLines] = {
    u"Adapter Info = ?", u"Device stats = ?", u"Display Fps = ?", u"Logic Fps = ?",       u"Geo Count = ?",
    u"Geo faces = ?",    u"Eye Info = ?",     u"Ping = ?",        u"ChaFrameTimeOff = ?", u"DynamicVisibleRange = ?"};

void JoinFolderFile(char* out, size_t size, const char* folder, const char* file)
{
    JoinPathText(out, size, folder, file);
}

// The settings program's version text ("Version" of [Client] in the region's setup texts).
void ReadSetupVersionText(char* out, DWORD size)
{
    char file[CPathMng::PATH_SIZE];
    JoinFolderFile(file, sizeof(file), g_PathMng.GetRegionPath(), kSetupTextFile);
    GetPrivateProfileStringA("Client", "Version", kVersionDefault, out, size, file);
}

void VersionFilePath(char* out, size_t size)
{
    JoinFolderFile(out, size, g_PathMng.GetRootPath(), "ver.bin");
}

int FrameLimitWithinRange(float limit)
{
    return limit > 90.0f || limit < 1.0f ? 0 : 1;
}

void CopyPath(char* out, const char* folder, const char* file)
{
    JoinPathText(out, SORREL_PATH_SIZE, folder, file);
}

DWORD EffectIdOfCell(ENUM_EXCELTEXTTABLETYPE table, int row, int col)
{
    char name[256] = {};
    GetExcelTextTableDataStringByRow(table, row, col, name, sizeof(name), nullptr);
    return FindIndexItemIDByItemName(kAppSource, __LINE__, g_SysGobals.pTressEffectLib, name);
}

// Row r of the state table fills state entry r.
void FillSkillStateAttribs()
{
    DWORD count = 0;
    SSkillStateAttrib* list = GetSkillStateAttribList(&count);
    for (DWORD r = 0; list && r < count; ++r)
    {
        const int row = static_cast<int>(r);
        int found = 0;
        GetExcelTextTableDataIntByRow(ETT_STATE_LIST, row, 0, &found);
        if (!found) break;
        int32_t* fields = list[r].nCol;
        fields[0] = row;
        for (int col = 1; col <= 13; col += 2)
            fields[col] = GetExcelTextTableDataIntByRow(ETT_STATE_LIST, row, col, nullptr);
        for (int col = 2; col <= 12; col += 2)
            fields[col] = static_cast<int32_t>(EffectIdOfCell(ETT_STATE_LIST, row, col));
        for (int col = 14; col <= 16; ++col)
            fields[col] = static_cast<int32_t>(GetExcelTextTableDataDWORDByRow(ETT_STATE_LIST, row, col, nullptr));
        for (int col = 17; col <= 18; ++col)
            fields[col] = GetExcelTextTableDataIntByRow(ETT_STATE_LIST, row, col, nullptr);
    }
}

// Row r of the NPC-effect table fills effect entry r; its tenth field comes from the state
// table's column 9 at the same row.
void FillNpcEffects()
{
    DWORD count = 0;
    SNPCEffectPro* list = GetNPCEffectProList(&count);
    for (DWORD r = 0; list && r < count; ++r)
    {
        const int row = static_cast<int>(r);
        int found = 0;
        GetExcelTextTableDataIntByRow(ETT_NPC_EFFECT, row, 0, &found);
        if (!found) break;
        int32_t* fields = list[r].nCol;
        fields[0] = row;
        for (int col = 1; col <= 7; col += 2)
            fields[col] = static_cast<int32_t>(EffectIdOfCell(ETT_NPC_EFFECT, row, col));
        for (int col = 2; col <= 8; col += 2)
            fields[col] = GetExcelTextTableDataIntByRow(ETT_NPC_EFFECT, row, col, nullptr);
        fields[9] = GetExcelTextTableDataIntByRow(ETT_STATE_LIST, row, 9, nullptr);
    }
}

void FillSoundConfig(__SORREL_CONFIG& cfg, HWND window)
{
    cfg.dwFlags = 0;
    cfg.hWnd = window;
    cfg.dwMaxChannels = 224;
    cfg.dwMasterVolume = 100;
    cfg.dwReserved = 0;
    cfg.dwMaxStreams = 4;
    CopyPath(cfg.szLogFile, g_PathMng.GetLogPath(), "Sorrel.log");
    cfg.dwLogLevel = 0;
    cfg.dwSpeakerMode = 2;
    cfg.dwSampleRate = 22050;
    cfg.dwBitsPerSample = 16;
    cfg.dwChannelsPerSample = 1;
    cfg.dwStreamVolume = 100;
    const float effect = g_CfgMirvane.m_Audio.a_EffectVolume;
    cfg.dwEffectVolume = effect <= 0.0f ? 0u : effect >= 100.0f ? 100u : static_cast<DWORD>(effect + 0.5f);
    cfg.nPanRange = -50;
    CopyPath(cfg.szSoundLib, g_PathMng.GetMediaPath(), "snd.lib");
    cfg.bUseSoundLib = 1;
    CopyPath(cfg.szStreamSoundLib, g_PathMng.GetMediaPath(), "snd.lib");
    cfg.dwMaxCachedSounds = 128;
    cfg.dwCacheBytes = 1100000;
    cfg.dwMusicVolume = 100;
    cfg.dwWaveVolume = 100;
    cfg.nMusicPan = -50;
    cfg.pDevice = Vantor_GetDevice();
    CopyPath(cfg.szSilenceFile, g_PathMng.GetMediaPath(), "silence.wav");
}
}  // namespace

CGameApp::CGameApp()
{
    if (!gpGameApp) gpGameApp = this;

    char16_t fileVersion[512] = {};
    DWORD size = 512;
    if (FAILED(GetVersionFileVersionW(fileVersion, &size)))
    {
        OutputError(kAppErrorCode, kAppSource, __LINE__, "BX_GetFileVerW failed. Exe file name should be \"ver.bin\"");
        fileVersion[0] = u'\0';
    }
    char setupVersion[128];
    ReadSetupVersionText(setupVersion, sizeof(setupVersion));
    Quillet_MbcsToWcs(setupVersion, m_szVersion, 256);
    m_szVersion[255] = u'\0';
    BX_SafeStrCatW(m_szVersion, 256, fileVersion);

    for (int i = 0; i < kStatusLines; ++i) BX_SafeStrCpyW(m_szStatus[i], kStatusLineSize, kStatusInitial[i]);
    CheckSingleInstance();
}

CGameApp::~CGameApp()
{
    if (m_hMutex)
    {
        ReleaseMutex(m_hMutex);
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    delete[] m_pJpegBuffer;
    delete[] m_pBmpBuffer;
    delete[] m_pCaptureBuffer;
    if (gpGameApp == this) gpGameApp = nullptr;
}

const char16_t* CGameApp::GetStatusLine(int index) const
{
    return index >= 0 && index < kStatusLines ? m_szStatus[index] : u"";
}

HRESULT CGameApp::GetVersionFileVersionA(char* text, DWORD* size)
{
    char file[CPathMng::PATH_SIZE];
    VersionFilePath(file, sizeof(file));
    return BX_GetFileVerA(file, text, size);
}

HRESULT CGameApp::GetVersionFileVersionW(char16_t* text, DWORD* size)
{
    char file[CPathMng::PATH_SIZE];
    VersionFilePath(file, sizeof(file));
    return BX_GetFileVerW(file, text, size);
}

void CGameApp::CheckSingleInstance()
{
    m_hMutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
    if (!m_hMutex || GetLastError() != ERROR_ALREADY_EXISTS) return;

    char version[520];
    ReadSetupVersionText(version, sizeof(version));
    for (HWND window = GetWindow(GetDesktopWindow(), GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT))
    {
        char title[520] = {};
        GetWindowTextA(window, title, sizeof(title));
        if (!std::strstr(title, version)) continue;
        if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
        SetForegroundWindow(window);
        SetForegroundWindow(GetLastActivePopup(window));
        break;
    }
    // The other instance keeps its mutex; this one starts on without holding it, and lets go
    // of its handle so that the name goes with the first instance.
    CloseHandle(m_hMutex);
    m_hMutex = nullptr;
}

CModule* CGameApp::GetModule(ENUM_MODULE_STATE state)
{
    switch (static_cast<int>(state))
    {
        case 0:
        case 3:
        case 8:
            return nullptr;
        case 1:
            return &g_LoginModule;
        case 2:
            return &g_ShellMainDlg;
        case 4:
            return &g_CharacterCreate;
        case 5:
            return &g_GameLoading;
        case 6:
            return &g_ModStrategy;
        default:
            MirvaneSaveLog("Error: Unknow ModuleState(%d)!", static_cast<int>(state));
            return nullptr;
    }
}

HRESULT CGameApp::ChangeModuleState(ENUM_MODULE_STATE newState)
{
    const HRESULT hr = CModuleMng::ChangeModuleState(newState);
    if (FAILED(hr))
    {
        OutputInformation(kAppInfoCode, kAppSource, __LINE__, "CodePass, eStateNew=%d", static_cast<int>(newState));
        return hr;
    }
    if (newState == MODULE_GAME)
    {
        if (CGameEye* eye = CGameEye::GetEye()) eye->Init();
        if (CChecker* checker = CChecker::GetChecker())
        {
            const SConfigGraphic& g = g_CfgMirvane.m_Graphic;
            checker->SetActiveObjEffect(g.r_TRESSEffect_SelectedFriendActor, g.r_TRESSEffect_SelectedNormalActor,
                                        g.r_TRESSEffect_SelectedEnemyActor, g.r_TRESSEffect_SelectedItem);
        }
    }
    return hr;
}

HRESULT CGameApp::Build()
{
    KV_SetRootPath(g_PathMng.GetKVDataPath());
    KV_SetExecPath(g_PathMng.GetRootPath());
    KV_InitClient(2);
    FillSkillStateAttribs();
    FillNpcEffects();

    g_Option.CalcQualityLevel();
    if (g_pDeviceData)
    {
        const HRESULT god = g_pDeviceData->CreateGod();
        if (FAILED(god)) return god;
    }

    VANTOR_CONFIG& vantor = g_CfgMirvane.m_VantorCfg;
    vantor.hInstance = GetHinstance();
    vantor.eTexFormat16 = D3DFMT_A1R5G5B5;
    vantor.eTexFormat32 = D3DFMT_A8R8G8B8;

    char fileVersion[512] = {};
    DWORD size = sizeof(fileVersion);
    if (FAILED(GetVersionFileVersionA(fileVersion, &size)))
    {
        OutputError(kAppErrorCode, kAppSource, __LINE__, "BX_GetFileVerA failed. Exe file name should be \"ver.bin\"");
        fileVersion[0] = '\0';
    }
    char title[520];
    ReadSetupVersionText(title, sizeof(title));
    BX_SafeStrCat(title, sizeof(title), fileVersion);
    BX_SafeStrCpy(vantor.szWindowTitle, sizeof(vantor.szWindowTitle), title);

    if (HWND window = GetMainWnd())
    {
        vantor.dwWindowExStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
        vantor.dwWindowStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    }

    HRESULT hr = Vantor_Build(&vantor, GetMainWnd());
    if (FAILED(hr))
    {
        MessageBoxA(nullptr, "Failed to builed Vantor", "Err", MB_ICONERROR);
        return hr;
    }
    GetKBMng()->Reset();

    float& displayLimit = g_CfgMirvane.m_Game.g_DisplayFpsLimited;
    if (!FrameLimitWithinRange(displayLimit)) displayLimit = 90.0f;

    FillSoundConfig(g_CfgMirvane.m_SorrelCfg, GetMainWnd());
    Sorrel_Build(&g_CfgMirvane.m_SorrelCfg);

    hr = CModuleMng::Build();
    ClearScreenShotRequest();
    InitLockMonitor(nullptr, 1, 300);
    if (CSkeletonMng* skeletons = CSkeletonMng::s_pSkeletonMng) skeletons->GetMeshDataMng()->Build(Vantor_GetDevice());
    return hr;
}

HRESULT CGameApp::Release()
{
    if (m_hMutex)
    {
        ReleaseMutex(m_hMutex);
        CloseHandle(m_hMutex);
        m_hMutex = nullptr;
    }
    UnInitLockMonitor();
    CNewNetClient* client = CNewNetClient::m_pNewNetClient;
    if (client) client->SendLogic();

    if (!m_bWindowed) g_CfgMirvane.m_VantorCfg.bWindowed = 0;
    g_CfgMirvane.m_VantorCfg.eResolution = m_DisplayMode.eResolution;
    g_Option.Save();
    ClearScreenShotRequest();

    CSceneMng* scenes = CSceneMng::GetSceneMng();
    if (scenes && scenes->IsBuilt()) scenes->Release();
    CModuleMng::Release();

    if (g_pDeviceData)
    {
        g_pDeviceData->InvalidateDeviceObjects();
        g_pDeviceData->DeleteDeviceObjects();
    }
    Vantor_Release();
    Sorrel_Release();
    // The global data goes before the close request: the in-game shell with it, so closing the
    // window asks nothing.
    if (g_pGlbData) g_pGlbData->Release();
    KV_Fini();
    if (client) client->Release();
    if (HWND window = GetMainWnd()) PostMessageA(window, WM_CLOSE, 0, 0);
    return S_OK;
}

void CGameApp::QueuePingWhenDue()
{
    CNewNetClient* client = CNewNetClient::m_pNewNetClient;
    if (!client || client->GetStatus() != 4) return;
    const DWORD interval = g_CfgMirvane.m_UI.ui_ShowPing ? g_CfgMirvane.m_Game.g_PingInterval : kPingIdleInterval;
    if (interval == 0 || (client->m_bWaitServerTime && client->m_bWaitPing)) return;
    if (!m_bPingStarted)
    {
        m_bPingStarted = 1;
        m_dwPingReference = static_cast<DWORD>(RandomInt(0, 30000));
    }
    const DWORD now = GetTickCount();
    if (now - m_dwPingReference <= interval) return;
    m_dwPingReference = now;
    const uint32_t body[3] = {now, 0, 0};
    SYS_Message(kPingMessage, 0, 0, 0, body, sizeof(body));
    client->m_bWaitServerTime = 1;
    client->m_bWaitPing = 1;
}

HRESULT CGameApp::LogicFrame()
{
    if (IDirect3DDevice8* device = Vantor_GetDevice()) device->TestCooperativeLevel();
    QueuePingWhenDue();
    if (CSceneMng* scenes = CSceneMng::GetSceneMng()) scenes->LogicFrame();
    if (CUIServer* server = CUIServer::svrGetUIServer()) server->svrGetUIDriver().FrameMoveFont();
    return CModuleMng::LogicFrame();
}

HRESULT CGameApp::FrameMove(int skip)
{
    if (IDirect3DDevice8* device = Vantor_GetDevice()) device->TestCooperativeLevel();
    CNewNetClient* client = CNewNetClient::m_pNewNetClient;
    if (client) client->ReceiveLogic();
    if (GetModuleState() == MODULE_GAME)
    {
        CSceneMng* scenes = CSceneMng::GetSceneMng();
        const bool scene = scenes && scenes->GetCurrentScene();
        CMouseInput* mouse = GetGlbMouseInput();
        if (scene && mouse) mouse->FrameMove();
        // The world's frame: camera, checker, scene objects, water, effects, visible blocks.
        if (scene)
            if (auto* clientScenes = dynamic_cast<CClientSceneMng*>(scenes)) clientScenes->FrameMove(skip);
        if (CRollingHelpMng* help = CRollingHelpMng::GetRollingHelpMng()) help->FrameMove();
    }
    if (CUIServer* server = CUIServer::svrGetUIServer()) server->svrLogicUI();
    if (CCursorManager* cursors = CCursorManager::GetCursorManager()) cursors->FrameMove();
    const HRESULT hr = CModuleMng::FrameMove(skip);
    // The in-game module moves the room-change loading; in any other state a screen the server
    // started there still ends at its time-out.
    if (GetModuleState() != MODULE_GAME)
        if (CChangeRoomLoading* loading = CChangeRoomLoading::GetChangeRoomLoading()) loading->FrameMove();
    if (client) client->SendLogic();
    return hr;
}

HRESULT CGameApp::Render()
{
    UpdateStatusText();
    const int inGame = GetModuleState() == MODULE_GAME;
    CSceneMng* scenes = CSceneMng::GetSceneMng();
    CScene* scene = scenes ? scenes->GetCurrentScene() : nullptr;
    // In the game with no scene to show, the world is left out, but the interface (the loading
    // screen, a box over it) is still drawn.
    const bool worldShown = !(g_CfgMirvane.m_UI.ui_LimitView && inGame &&
                              (!scene || !scene->IsBuilt() || !scene->GetMap() || !scene->GetMap()->IsHaveVisibleMB()));

    if (CGfxTextDevice3D* text = g_SysGobals.pTextDevice; text && text->GetNumCacheNodes() > 0)
        text->DiscardCacheNodes();

    HRESULT hr = Vantor_PrepareForRender();
    if (hr == kDeviceLost) return 1;
    if (FAILED(hr))
    {
        VantorSaveLog(0, "Err='%s':\"%s\" in %s, %i\n", Vantor_GetErrorString(hr),
                      "FAILED to call Vantor_PrepareForRender()\n", kAppSource, __LINE__);
        return hr;
    }
    IDirect3DDevice8* device = Vantor_GetDevice();
    if (device)
    {
        const D3DCOLOR clear =
            !scene || gbWireFrame || scene->GetClearMode() == 1 ? 0xFF000000u : scene->GetClearColor();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clear, 1.0f, 0);
        if (SUCCEEDED(device->BeginScene()))
        {
            device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFFFFFFFFu);
            D3DXMATRIX identity;
            D3DXMatrixIdentity(&identity);
            device->SetTransform(D3DTS_WORLD, &identity);

            // The world, under the module and the UI, while in the game with a local player.
            if (inGame && worldShown && scene && GetCheckerCurrentPlayer())
                if (auto* clientScenes = dynamic_cast<CClientSceneMng*>(scenes)) clientScenes->Render();
            // The rolling help lines stand over the world, under the interface.
            if (inGame)
                if (CRollingHelpMng* help = CRollingHelpMng::GetRollingHelpMng()) help->Render(device);
            if (FAILED(CModuleMng::Render()))
            {
                MirvaneSaveLog("Error: Faild to call render of Module State %d", static_cast<int>(GetModuleState()));
            }
            CRSMng* states = CRSMng::GetRSMng();
            CUIServer* server = CUIServer::svrGetUIServer();
            if (!(g_CfgMirvane.m_UI.ui_HideControlPanel && inGame))
            {
                if (states) states->SetState(RS_STATE_UI, 0);
                if (server) server->svrRenderUI();
            }
            // What the modules staged through the interface driver is drawn before what goes over
            // it, also while the interface is hidden.
            if (server) server->svrGetUIDriver().EndBatch();
            if (states) states->SetState(RS_STATE_UI, 0);
            CConsoleUI* console = CConsoleUI::GetConsoleUI();
            if (console && CUICore::IsConsoleOpen()) console->Render(device);
            device->SetRenderState(D3DRS_ZENABLE, 0);
            if (CCursorManager* cursors = CCursorManager::GetCursorManager()) cursors->Render(device);
            DrawStatusOverlay(device);
            device->EndScene();
        }
    }
    hr = Vantor_Present();
    ++m_nRenderedFrames;

    if (hr == kDeviceLost) hr = 1;
    return TakeScreenShotsAfterPresent(hr);
}

HRESULT CGameApp::Run()
{
    if (CNewNetClient* client = CNewNetClient::m_pNewNetClient) client->Logic();
    if (CGameTaskMng* tasks = CGameTaskMng::GetGameTaskMng()) tasks->Pump(1);

    const float now = CGameClock::GetClock() ? CGameClock::GetClock()->GetAppTime() : 0.0f;
    const float pollInterval = GetDisplayFPS() > 2.0f ? 0.2f : 5.0f;
    if (now - m_fLastMousePoll >= pollInterval)
    {
        m_fLastMousePoll = now;
        if (g_pGlbData && g_pGlbData->m_pInputDevice) g_pGlbData->m_pInputDevice->DealMouse();
    }
    return CModuleMng::Run();
}
