#pragma once
// The SDL window behind a window handle, for the layers that draw into it.

#include "win32/types.h"

struct SDL_Window;

namespace plat
{
// Null for a null or unknown handle.
SDL_Window* SdlWindowOf(HWND window);
// True when SDL runs a headless video driver ("offscreen" or "dummy").
bool IsHeadlessVideo();
}  // namespace plat
