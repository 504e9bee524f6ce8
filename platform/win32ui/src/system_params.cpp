// The screen-saver setting over SDL.

#include <SDL2/SDL.h>

#include <atomic>

#include "win32/last_error.h"
#include "win32ui/sdl_window.h"
#include "win32ui/system_params.h"

namespace
{
std::atomic<bool> g_screenSaverActive{true};
}  // namespace

BOOL SystemParametersInfoA(UINT action, UINT uiParam, LPVOID pvParam, UINT)
{
    if (action == SPI_SETSCREENSAVEACTIVE)
    {
        g_screenSaverActive = uiParam != 0;
        if (!plat::IsHeadlessVideo() && SDL_WasInit(SDL_INIT_VIDEO))
        {
            if (uiParam)
                SDL_EnableScreenSaver();
            else
                SDL_DisableScreenSaver();
        }
        return TRUE;
    }
    if (action == SPI_GETSCREENSAVEACTIVE && pvParam)
    {
        *static_cast<BOOL*>(pvParam) = g_screenSaverActive ? TRUE : FALSE;
        return TRUE;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}
