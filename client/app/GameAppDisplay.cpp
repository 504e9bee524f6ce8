// The application's display mode, sound activation and window title.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "client/app/GameApp.h"
#include "client/hud/shell/NUIShellDlg.h"
#include "quillet/Convert.h"
#include "sorrel/SorrelSound.h"
#include "system/config/SystemConfig.h"
#include "system/sound/BackgroundMusic.h"
#include "system/sound/SceneSound.h"
#include "win32/command_line.h"
#include "win32/system.h"
#include "win32ui/display_settings.h"
#include "win32ui/window.h"

namespace
{
constexpr const char* kDisplayChangeFailed = "不能切换到配置的分辨率，更改分辨率失败";

// The resolution rows, width and height.
constexpr int kResolutionRows[16][2] = {
    {640, 480},  {800, 600},  {1024, 768},  {1152, 864},  {1280, 720},  {1280, 768},  {1280, 960},  {1280, 1024},
    {1360, 768}, {1600, 900}, {1600, 1024}, {1600, 1200}, {1920, 1080}, {1920, 1200}, {1920, 1440}, {2048, 1536}};

bool ReadDesktopMode(DEVMODEA& mode)
{
    mode = DEVMODEA{};
    mode.dmSize = sizeof(DEVMODEA);
    return EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode) != FALSE;
}

bool ChangeDesktopMode(DWORD width, DWORD height, DWORD bits, DWORD frequency)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    mode.dmDisplayFrequency = frequency;
    return ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

int RoundedSoundVolume(float value)
{
    return static_cast<int>(std::lround(std::fmax(-1.0e6f, std::fmin(1.0e6f, value))));
}
}  // namespace

int PickResolutionForDesktop(int width, int height, int bits)
{
    int row = 15;
    while (row > 0 && !(kResolutionRows[row][1] <= height && kResolutionRows[row][0] <= width)) --row;
    if (bits == 16) return 2 * row;
    if (bits == 32) return 2 * row + 1;
    MessageBoxA(nullptr, "当前桌面颜色深度不是16位色或32位色,游戏不支持", nullptr, 0);
    return row;
}

void CGameApp::CheckDisplayMode()
{
    VANTOR_CONFIG& cfg = g_CfgMirvane.m_VantorCfg;
    const int cfgWidth = Vantor_GetWinCxByRes(cfg.eResolution);
    const int cfgHeight = Vantor_GetWinCyByRes(cfg.eResolution);
    const int cfgBits = Vantor_GetColorDepthByRes(cfg.eResolution);
    m_DisplayMode = {cfg.eResolution, static_cast<DWORD>(cfgWidth), static_cast<DWORD>(cfgHeight), 60, 16};
    m_bWindowed = cfg.bWindowed;

    DEVMODEA desktop;
    if (!ReadDesktopMode(desktop))
    {
        MessageBoxA(nullptr, "无法测试当前桌面分辨率，建议退出游戏调整桌面分辨率。", nullptr, 0);
        return;
    }
    m_DisplayMode.dwRefreshRate = desktop.dmDisplayFrequency;
    m_DisplayMode.dwColorDepth = desktop.dmBitsPerPel;
    m_DisplayMode.dwWidth = desktop.dmPelsWidth;
    m_DisplayMode.dwHeight = desktop.dmPelsHeight;

    const int bits = m_bWindowed ? static_cast<int>(desktop.dmBitsPerPel) : cfgBits;
    const bool fits =
        static_cast<DWORD>(cfgWidth) <= desktop.dmPelsWidth && static_cast<DWORD>(cfgHeight) <= desktop.dmPelsHeight;
    const auto code = fits ? Vantor_GetResByWinCxCyColorDepth(cfgWidth, cfgHeight, bits)
                           : static_cast<ENUM_VANTOR_RESOLUTION>(PickResolutionForDesktop(
                                 static_cast<int>(desktop.dmPelsWidth), static_cast<int>(desktop.dmPelsHeight), bits));
    cfg.eResolution = code;
    m_DisplayMode.eResolution = code;

    const auto newWidth = static_cast<DWORD>(Vantor_GetWinCxByRes(code));
    const auto newHeight = static_cast<DWORD>(Vantor_GetWinCyByRes(code));
    const auto newBits = static_cast<DWORD>(Vantor_GetColorDepthByRes(code));
    if (!m_bWindowed &&
        (newWidth != desktop.dmPelsWidth || newHeight != desktop.dmPelsHeight || newBits != desktop.dmBitsPerPel))
    {
        if (ChangeDesktopMode(newWidth, newHeight, newBits, desktop.dmDisplayFrequency))
        {
            m_DisplayMode.dwWidth = newWidth;
            m_DisplayMode.dwHeight = newHeight;
            m_DisplayMode.dwColorDepth = newBits;
        }
        else
        {
            MessageBoxA(nullptr, kDisplayChangeFailed, nullptr, 0);
        }
    }
    if (newWidth != m_DisplayMode.dwWidth && newHeight != m_DisplayMode.dwHeight &&
        newBits != m_DisplayMode.dwColorDepth)
    {
        MessageBoxA(nullptr, "当前桌面分辨率游戏不支持，强制使用窗口模式，800*600的分辨率。", nullptr, 0);
        cfg.eResolution = m_DisplayMode.dwColorDepth == 16 ? VANTOR_RES_800X600X16 : VANTOR_RES_800X600X32;
        cfg.bWindowed = 1;
    }
}

int CGameApp::ApplyDisplayMode(int start)
{
    DEVMODEA desktop;
    if (!ReadDesktopMode(desktop))
    {
        MessageBoxA(nullptr, "得不到当前桌面分辨率", nullptr, 0);
        return 0;
    }
    if (desktop.dmPelsWidth == m_DisplayMode.dwWidth && desktop.dmPelsHeight == m_DisplayMode.dwHeight &&
        desktop.dmBitsPerPel == m_DisplayMode.dwColorDepth && desktop.dmDisplayFrequency == m_DisplayMode.dwRefreshRate)
    {
        if (!m_bWindowed && !start && GetMainWnd()) ShowWindow(GetMainWnd(), SW_MINIMIZE);
        return 1;
    }
    if (ChangeDesktopMode(m_DisplayMode.dwWidth, m_DisplayMode.dwHeight, m_DisplayMode.dwColorDepth,
                          m_DisplayMode.dwRefreshRate))
        return 1;
    MessageBoxA(nullptr, kDisplayChangeFailed, nullptr, 0);
    return 0;
}

void CGameApp::InitSoundState(int mute)
{
    m_bMute = mute;
    m_fMusicVolume = g_CfgMirvane.m_Audio.a_MusicVolume;
    m_fEffectVolume = g_CfgMirvane.m_Audio.a_EffectVolume;
}

void CGameApp::SetSoundActive(int active)
{
    SConfigAudio& audio = g_CfgMirvane.m_Audio;
    if (active)
    {
        audio.a_Mute = m_bMute;
        audio.a_MusicVolume = m_fMusicVolume;
        audio.a_EffectVolume = m_fEffectVolume;
        if (!m_bMute)
        {
            SetMusicVolume(RoundedSoundVolume(m_fMusicVolume));
            Sorrel_STREAMSND_SetVolume(RoundedSoundVolume(m_fEffectVolume));
        }
        m_bSoundActive = 1;
        return;
    }
    if (m_bSoundActive)
    {
        m_bMute = audio.a_Mute;
        m_fMusicVolume = audio.a_MusicVolume;
        m_fEffectVolume = audio.a_EffectVolume;
    }
    StopSound(0xFFFFFFFFu);
    Sorrel_AF_Stop();
    SetMusicVolume(0);
    m_bSoundActive = 0;
}

void CGameApp::UpdateWindowTitle()
{
    HWND window = GetMainWnd();
    if (!window || !IsWindow(window) || m_bTitleDone) return;

    // Every item is read within its buffer: a longer one is cut where the buffer ends.
    char skipped[8][kMaxServerNameLength + 1] = {};
    int numbers[3] = {};
    char server[kMaxServerNameLength + 1] = {};
    char area[kMaxServerNameLength + 1] = {};
    const char* line = GetCommandLineA();
    std::sscanf(line ? line : "", "%1023s %d %1023s %d %1023s %1023s %1023s %d %1023s %1023s %1023s %1023s %1023s",
                skipped[0], &numbers[0], skipped[1], &numbers[1], skipped[2], skipped[3], skipped[4], &numbers[2],
                skipped[5], skipped[6], skipped[7], server, area);

    char current[1024] = {};
    GetWindowTextA(window, current, sizeof current);
    std::string title = std::string(current) + "  " + server + "." + area;
    std::erase(title, '*');
    m_strWindowTitle = title;

    if (CNUIShellDlg* shell = CNUIShellDlg::GetShellDlg())
    {
        shell->SetServerNames(server, area);
        const std::u16string serverName = shell->GetServerName();
        const std::u16string areaName = shell->GetAreaName();
        if (!serverName.empty() && !areaName.empty())
            m_strServerAreaCaption = u"[" + serverName + u"--" + areaName + u"]";
    }
    m_bTitleDone = 1;
    SetWindowTextA(window, m_strWindowTitle.c_str());
}
