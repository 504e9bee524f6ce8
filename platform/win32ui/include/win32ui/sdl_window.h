#pragma once
// The SDL window behind a window handle, for the layers that draw into it.

#include <string>

#include "win32/bitmap.h"
#include "win32/types.h"

struct SDL_Window;

namespace plat
{
// Null for a null or unknown handle.
SDL_Window* SdlWindowOf(HWND window);
// True when SDL runs a headless video driver ("offscreen" or "dummy").
bool IsHeadlessVideo();
// Starts SDL's video and events. While the driver cannot open its display it tries again for a
// few seconds: a busy X server refuses new connections for a moment. A headless driver is tried
// once. True when started; false with SDL's reason (and the system's, when it gave one) in `why`.
bool StartSdlVideo(std::string* why = nullptr);
// When the environment names a display (DISPLAY, else WAYLAND_DISPLAY) and no video driver (an
// empty name is none), pins
// SDL to that display's driver and starts its video (StartSdlVideo), which stays started for the
// process. True when the display is open or none is named; false with the display, the driver
// and the reason in `error`.
bool OpenNamedDisplay(std::string* error);
// Copies a bitmap of the store to the top left of the window's SDL window and shows it (the
// driver's framebuffer, no GL renderer behind it). FALSE for a window without an SDL window,
// one whose SDL window has the current OpenGL context (it shows what the 3D device draws),
// an unknown bitmap or a framebuffer SDL cannot make.
BOOL PresentPixels(HWND window, HBITMAP pixels);
}  // namespace plat
