#pragma once
// The SDL window behind a window handle, for the layers that draw into it.

#include "win32/bitmap.h"
#include "win32/types.h"

struct SDL_Window;

namespace plat
{
// Null for a null or unknown handle.
SDL_Window* SdlWindowOf(HWND window);
// True when SDL runs a headless video driver ("offscreen" or "dummy").
bool IsHeadlessVideo();
// Copies a bitmap of the store to the top left of the window's SDL window and shows it (the
// driver's framebuffer, no GL renderer behind it). FALSE for a window without an SDL window,
// one whose SDL window has the current OpenGL context (it shows what the 3D device draws),
// an unknown bitmap or a framebuffer SDL cannot make.
BOOL PresentPixels(HWND window, HBITMAP pixels);
}  // namespace plat
