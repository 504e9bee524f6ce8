#include <SDL2/SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win32ui/sdl_window.h"

namespace
{
// Tries in all, and the waits between them (doubling to the longest): a little over five
// seconds before a display that cannot be opened is given up.
constexpr int kVideoStartTries = 12;
constexpr Uint32 kVideoFirstWaitMs = 25;
constexpr Uint32 kVideoLongestWaitMs = 800;

bool HeadlessDriverNamed()
{
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
}  // namespace

namespace plat
{
bool StartSdlVideo(std::string* why)
{
    const bool headless = HeadlessDriverNamed();
    Uint32 wait = kVideoFirstWaitMs;
    for (int attempt = 1;; ++attempt)
    {
        errno = 0;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
        const int error = errno;
        if (headless || attempt >= kVideoStartTries)
        {
            if (why)
            {
                *why = SDL_GetError();
                if (error != 0) *why += std::string(" (") + std::strerror(error) + ")";
            }
            return false;
        }
        SDL_Delay(wait);
        wait = wait * 2 > kVideoLongestWaitMs ? kVideoLongestWaitMs : wait * 2;
    }
}

bool OpenNamedDisplay(std::string* error)
{
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (named && *named) return true;
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    const bool useX11 = x11 && *x11;
    if (!useX11 && !(wayland && *wayland)) return true;
    // Pinned to the display's driver, SDL never falls back to a headless one.
    const char* driver = useX11 ? "x11" : "wayland";
    setenv("SDL_VIDEODRIVER", driver, 1);
    std::string why;
    if (StartSdlVideo(&why)) return true;
    if (error)
        *error = std::string("cannot open the display \"") + (useX11 ? x11 : wayland) + "\" (" + driver + "): " + why;
    return false;
}
}  // namespace plat
