// Display modes over SDL's desktop, or a virtual desktop when headless.

#include "win32ui/display_settings.h"

#include <SDL2/SDL.h>

#include <vector>

#include "win32ui/sdl_window.h"

namespace
{
struct DisplayMode
{
    DWORD width;
    DWORD height;
    DWORD bits;
    DWORD frequency;
};

constexpr DisplayMode kVirtualDesktopStart{1024, 768, 32, 60};

struct DisplayState
{
    DisplayMode virtualDesktop = kVirtualDesktopStart;
    bool changed = false;
    DisplayMode current{};
    bool enumFails = false;
    bool changeFails = false;
};

DisplayState& Display()
{
    static DisplayState state;
    return state;
}

DWORD BitsOfFormat(Uint32 format)
{
    const int bits = SDL_BITSPERPIXEL(format);
    return bits > 16 ? 32u : 16u;
}

// Runs `ask` with SDL's video started, when there is a display to ask.
template <class Ask>
bool AskSdl(Ask ask)
{
    if (plat::IsHeadlessVideo()) return false;
    const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!started && !SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return false;
    if (!started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool ok = ask();
    if (!started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

DisplayMode DesktopMode()
{
    DisplayMode mode = Display().virtualDesktop;
    AskSdl(
        [&]
        {
            SDL_DisplayMode sdl{};
            if (SDL_GetDesktopDisplayMode(0, &sdl) != 0 || sdl.w <= 0 || sdl.h <= 0) return false;
            mode = {static_cast<DWORD>(sdl.w), static_cast<DWORD>(sdl.h), BitsOfFormat(sdl.format),
                    sdl.refresh_rate > 0 ? static_cast<DWORD>(sdl.refresh_rate) : 60u};
            return true;
        });
    return mode;
}

// The offered modes: SDL's list, or on the virtual desktop the common sizes that fit it, in
// 32 and 16 bits.
std::vector<DisplayMode> OfferedModes()
{
    std::vector<DisplayMode> modes;
    const bool asked = AskSdl(
        [&]
        {
            const int count = SDL_GetNumDisplayModes(0);
            for (int i = 0; i < count; ++i)
            {
                SDL_DisplayMode sdl{};
                if (SDL_GetDisplayMode(0, i, &sdl) != 0 || sdl.w <= 0 || sdl.h <= 0) continue;
                modes.push_back({static_cast<DWORD>(sdl.w), static_cast<DWORD>(sdl.h), BitsOfFormat(sdl.format),
                                 sdl.refresh_rate > 0 ? static_cast<DWORD>(sdl.refresh_rate) : 60u});
            }
            return !modes.empty();
        });
    if (asked) return modes;
    static constexpr DWORD kSizes[][2] = {
        {2048, 1536}, {1920, 1440}, {1920, 1200}, {1920, 1080}, {1600, 1200}, {1600, 1024}, {1600, 900}, {1360, 768},
        {1280, 1024}, {1280, 960},  {1280, 768},  {1280, 720},  {1152, 864},  {1024, 768},  {800, 600},  {640, 480}};
    const DisplayMode desktop = Display().virtualDesktop;
    for (const auto& size : kSizes)
    {
        if (size[0] > desktop.width || size[1] > desktop.height) continue;
        for (DWORD bits : {32u, 16u}) modes.push_back({size[0], size[1], bits, desktop.frequency});
    }
    return modes;
}

void FillMode(DEVMODEA* out, const DisplayMode& mode)
{
    *out = DEVMODEA{};
    out->dmSize = sizeof(DEVMODEA);
    out->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    out->dmBitsPerPel = mode.bits;
    out->dmPelsWidth = mode.width;
    out->dmPelsHeight = mode.height;
    out->dmDisplayFrequency = mode.frequency;
}
}  // namespace

BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeNum, DEVMODEA* mode)
{
    DisplayState& state = Display();
    if (!mode || deviceName || state.enumFails) return FALSE;
    if (modeNum == ENUM_CURRENT_SETTINGS)
    {
        FillMode(mode, state.changed ? state.current : DesktopMode());
        return TRUE;
    }
    if (modeNum == ENUM_REGISTRY_SETTINGS)
    {
        FillMode(mode, DesktopMode());
        return TRUE;
    }
    const std::vector<DisplayMode> modes = OfferedModes();
    if (modeNum >= modes.size()) return FALSE;
    FillMode(mode, modes[modeNum]);
    return TRUE;
}

LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags)
{
    DisplayState& state = Display();
    if (state.changeFails) return DISP_CHANGE_FAILED;
    const DisplayMode desktop = DesktopMode();
    if (!mode || !mode->dmFields)
    {
        if (!(flags & CDS_TEST)) state.changed = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    DisplayMode wanted = state.changed ? state.current : desktop;
    if (mode->dmFields & DM_PELSWIDTH) wanted.width = mode->dmPelsWidth;
    if (mode->dmFields & DM_PELSHEIGHT) wanted.height = mode->dmPelsHeight;
    if (mode->dmFields & DM_BITSPERPEL) wanted.bits = mode->dmBitsPerPel;
    if (mode->dmFields & DM_DISPLAYFREQUENCY && mode->dmDisplayFrequency) wanted.frequency = mode->dmDisplayFrequency;
    if (wanted.width == 0 || wanted.height == 0 || wanted.width > desktop.width || wanted.height > desktop.height ||
        (wanted.bits != 16 && wanted.bits != 32))
        return DISP_CHANGE_BADMODE;
    if (flags & CDS_TEST) return DISP_CHANGE_SUCCESSFUL;
    state.changed = true;
    state.current = wanted;
    return DISP_CHANGE_SUCCESSFUL;
}

namespace plat
{
void DisplayTest_SetDesktop(DWORD width, DWORD height, DWORD bits, DWORD frequency)
{
    Display().virtualDesktop = {width, height, bits, frequency};
}

void DisplayTest_Fail(bool enumFails, bool changeFails)
{
    Display().enumFails = enumFails;
    Display().changeFails = changeFails;
}

void DisplayTest_Reset()
{
    Display() = DisplayState{};
}
}  // namespace plat
