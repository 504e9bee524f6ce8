#include "client/app/WinMain.h"

#include <cstdio>
#include <ctime>

#include "base/log/LogKinds.h"
#include "brelix/MsgPool.h"
#include "client/app/CrashReporter.h"
#include "client/app/GameApp.h"
#include "client/app/MainWnd.h"
#include "client/common/LinkButton.h"
#include "client/console/HotKeys.h"
#include "client/data/DeviceData.h"
#include "client/data/GlbData.h"
#include "client/modules/AviMng.h"
#include "client/modules/NUILoadingDlg.h"
#include "d3d8/D3D8.h"
#include "rules/front/KVPaths.h"
#include "rules/front/KVStartup.h"
#include "system/camera/GameEye.h"
#include "system/command/CRIDTable.h"
#include "system/config/SystemConfig.h"
#include "system/core/ExeFolder.h"
#include "system/core/PathMng.h"
#include "system/core/RunLog.h"
#include "system/core/SysGlobals.h"
#include "ui/controls/UICtrlEditBox.h"
#include "vantor/Vantor.h"
#include "win32/clock.h"
#include "win32/crt.h"
#include "win32/file.h"
#include "win32/process.h"
#include "win32/profile.h"
#include "win32/system.h"
#include "win32ui/sdl_window.h"
#include "win32ui/system_params.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

namespace
{
constexpr const char* kWinMainSource = "WinMain";
constexpr int kStartPathSize = 520;
constexpr unsigned kMaxRunFailures = 3;

CGameApp* NewPlainGameApp()
{
    return new CGameApp();
}

HINSTANCE g_hMainInstance = nullptr;
unsigned g_nRunFailures = 0;

// The 3D device presents its frames to the SDL window behind the program's window. A headless
// video driver shows no one anything: its devices keep their frames off screen.
SDL_Window* DeviceWindowOf(HWND window)
{
    return plat::IsHeadlessVideo() ? nullptr : plat::SdlWindowOf(window);
}

void EmptyBugDumpFolder()
{
    char current[kStartPathSize] = {};
    GetCurrentDirectoryA(sizeof(current), current);
    char folder[kStartPathSize];
    std::snprintf(folder, sizeof(folder), "%.500s%s", current, "\\bugdump");
    EmptyFolderFiles(folder);
}

void MakeLogFolder()
{
    char module[kStartPathSize] = {};
    GetModuleFileNameA(nullptr, module, sizeof(module));
    char drive[kStartPathSize] = {};
    char dir[kStartPathSize] = {};
    _splitpath(module, drive, dir, nullptr, nullptr);
    char folder[kStartPathSize];
    std::snprintf(folder, sizeof(folder), "%.500s..\\log", dir);
    if (_access(folder, 0) != 0) CreateDirectoryA(folder, nullptr);
}

void StartErrorLog()
{
    char host[256] = {};
    DWORD size = sizeof(host);
    if (!GetComputerNameA(host, &size))
    {
        InitErrorLogSystem(nullptr);
        return;
    }
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char name[300];
    std::snprintf(name, sizeof(name), "%s_%.2d_%.2d_%.2d", host, now.wHour, now.wMinute, now.wSecond);
    InitErrorLogSystem(name);
}

// What WinMain made, deleted newest first.
struct SStartObjects
{
    bool bCom = false;
    bool bErrorLog = false;
    bool bScreenSaverOff = false;
    bool bImm = false;
};

void LogStartFailure(HRESULT hr, const char* message, int line)
{
    MirvaneSaveLog("Err='%s':\"%s\" in %s, %i\n", Vantor_GetErrorString(hr), message, kWinMainSource, line);
}

void ReleaseStartObjects(SStartObjects& made)
{
    if (made.bImm) CUICtrlEditBox::UninitializeImm();
    delete g_pGlbData;
    g_pGlbData = nullptr;
    g_AviMng.Release();
    delete g_pDeviceData;
    g_pDeviceData = nullptr;
    BX_ReleaseGlbMsgPool();
    delete CGameEye::GetEye();
    if (made.bScreenSaverOff) SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
    delete gpGameApp;
    if (made.bErrorLog) ReleaseErrorLogSystem();
    if (made.bCom) CoUninitialize();
    D3D8_SetWindowResolver(nullptr);
    made = SStartObjects{};
}

void CentreOnDesktop(HWND window, int width, int height)
{
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(window, HWND_TOP, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
}  // namespace

PFN_NEW_GAME_APP g_pfnNewGameApp = NewPlainGameApp;
CDeviceData* g_pDeviceData = nullptr;

unsigned GetRunFailureCount()
{
    return g_nRunFailures;
}

int InitMainWindow(HINSTANCE instance, int show)
{
    (void)show;
    g_hMainInstance = instance;
    VANTOR_CONFIG& cfg = g_CfgMirvane.m_VantorCfg;
    const int width = Vantor_GetWinCxByRes(cfg.eResolution);
    const int height = Vantor_GetWinCyByRes(cfg.eResolution);

    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    RECT rect{0, 0, width, height};
    if (cfg.bWindowed)
    {
        AdjustWindowRect(&rect, cfg.dwWindowStyle, FALSE);
        style = cfg.dwWindowStyle;
        exStyle = cfg.dwWindowExStyle;
        x = CW_USEDEFAULT;
        y = CW_USEDEFAULT;
    }
    else
    {
        style = WS_POPUP;
        cfg.bWindowed = 1;
        gpGameApp->SetWindowed(0);
    }

    HWND window = CreateWindowExA(exStyle, "Mirvane", cfg.szWindowTitle, style, x, y, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    if (!window)
    {
        LogStartFailure(E_FAIL, "CreateWindowEx failed!", __LINE__);
        return 0;
    }

    gpGameApp->SetMainWnd(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    if (gpGameApp->IsWindowed()) CentreOnDesktop(window, rect.right - rect.left, rect.bottom - rect.top);

    SMirvaneSysGobals globals;
    globals.nRunMode = CODE_WORKMODE_CLIENT;
    g_pDeviceData->FillSysGlobals(globals);
    MirvaneSys_Init(&globals);

    new CGameEye();
    if (CGameEye* eye = CGameEye::GetEye()) eye->Init();

    HRESULT hr = g_CRTable.BuildInClient(1);
    if (FAILED(hr))
    {
        LogStartFailure(hr, "Initialize GetCRTable()->BuildInClient() failed!", __LINE__);
        return 0;
    }
    hr = g_pGlbData->Build();
    if (FAILED(hr))
    {
        LogStartFailure(hr, "Initialize global data failed!", __LINE__);
        return 0;
    }
    char effectCfg[kStartPathSize];
    JoinPathText(effectCfg, sizeof(effectCfg), g_PathMng.GetDataPath(), "System.cfg");
    g_CfgMirvane.m_Graphic.LoadGamEffectConfigFromFile(effectCfg);

    gpGameApp->SetModuleState(MODULE_LOGIN);
    return 1;
}

int MirvaneWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    // Started by the crash reporter: only the message and the upload, before the folder is
    // emptied.
    if (RunCrashReportProcess(commandLine)) return 0;
    CLinkButtonClass::Get();
    // The loading screen, for the whole run: the loading module and the room-change loading
    // find it through its singleton.
    CNUILoadingDlg loadingDlg;
    SStartObjects made;
    g_nRunFailures = 0;
    D3D8_SetWindowResolver(DeviceWindowOf);

    EmptyBugDumpFolder();
    SetCrashUploadSettings();
    InstallCrashReporter();
    made.bCom = SUCCEEDED(CoInitialize(nullptr));
    MakeLogFolder();
    StartErrorLog();
    made.bErrorLog = true;

    g_pfnNewGameApp();
    SetPriorityClass(GetCurrentProcess(), ABOVE_NORMAL_PRIORITY_CLASS);
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    made.bScreenSaverOff = true;
    msvc_srand(static_cast<unsigned>(std::time(nullptr)));

    if (FAILED(BX_InitGlbMsgPool()) || !gpMsgPool)
    {
        LogStartFailure(E_FAIL, "BX_InitGlbMsgPool failed!", __LINE__);
        ReleaseStartObjects(made);
        return 0;
    }
    g_pDeviceData = new CDeviceData();
    g_pGlbData = new CGlbData();

    g_SysGobals.nRunMode = CODE_WORKMODE_CLIENT;
    const char* data = g_PathMng.GetDataPath();
    char systemCfg[kStartPathSize];
    char optionCfg[kStartPathSize];
    char defaultCfg[kStartPathSize];
    JoinPathText(systemCfg, sizeof(systemCfg), data, "System.cfg");
    JoinPathText(optionCfg, sizeof(optionCfg), data, "GameOption.cfg");
    JoinPathText(defaultCfg, sizeof(defaultCfg), data, "DefaultOptionConfig.cfg");
    g_CfgMirvane.Init(systemCfg, optionCfg, defaultCfg, g_pDeviceData, instance, MainWndProc);
    SetDeveloperConsole(static_cast<int>(GetPrivateProfileIntA("Console", "Developer", 0, systemCfg)));
    g_AviMng.Build(0);

    gpGameApp->CheckDisplayMode();
    if (gpGameApp->ApplyDisplayMode(1) == 0) g_CfgMirvane.m_VantorCfg.bWindowed = 0;
    gpGameApp->InitSoundState(g_CfgMirvane.m_Audio.a_Mute);

    char kvData[kStartPathSize];
    JoinPathText(kvData, sizeof(kvData), g_PathMng.GetRootPath(), "KvData\\");
    KV_SetResPath(kvData);
    KV_SetLoadMode(0);

    gpGameApp->SetInstance(instance);
    RegisterMainWindowClass(instance);
    if (!InitMainWindow(instance, show))
    {
        if (HWND window = gpGameApp->GetMainWnd()) DestroyWindow(window);
        ReleaseStartObjects(made);
        return 0;
    }
    CUICtrlEditBox::InitializeImm();
    made.bImm = true;
    CUICtrlEditBox::StaticOnCreateDevice();

    MSG msg{};
    for (;;)
    {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!GetMessageA(&msg, nullptr, 0, 0)) break;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        const HRESULT hr = gpGameApp->Run();
        if (FAILED(hr))
        {
            VantorSaveLog(0, "Err='%s':\"%s\" in %s, %i\n", Vantor_GetErrorString(hr),
                          "FAILED to call gpGameApp->Run()\n", kWinMainSource, __LINE__);
            if (++g_nRunFailures > kMaxRunFailures) break;
        }
    }

    if (gpGameApp->IsBuilt()) gpGameApp->Release();
    gpGameApp->ApplyDisplayMode(0);
    // A loop left on failures leaves the window: it goes with the objects.
    if (HWND window = gpGameApp->GetMainWnd(); IsWindow(window))
    {
        DestroyWindow(window);
        MSG left{};
        while (PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE))
        {
        }
    }
    // A quit the server caused (the connection lost, the player taken out) has its own code.
    const ENUM_PROGRAM_EXIT code = gpGameApp->GetExitCode();
    ReleaseStartObjects(made);
    return code != PROGRAM_EXIT_QUIT ? static_cast<int>(code) : static_cast<int>(msg.wParam);
}
