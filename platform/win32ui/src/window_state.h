#pragma once
// The layer's window records, shared by its sources. Not part of the interface.

#include <SDL2/SDL.h>

#include <string>

#include "win32ui/window.h"

namespace win32ui
{
struct WindowRec
{
    WNDPROC proc = nullptr;
    UINT classStyle = 0;
    SDL_Window* sdl = nullptr;
    Uint32 sdlId = 0;
    int x = 0, y = 0;  // client-area origin on the screen
    int width = 0, height = 0;
    bool visible = false;
    bool minimized = false;
    std::string title;  // as given, 8-bit
    DWORD style = 0, exStyle = 0;
};

// The record of a live window; null for anything else.
WindowRec* Find(HWND window);
// The window an SDL event names, else the first live window; null when there is none.
HWND ByEventWindow(Uint32 sdlId);

// Queues a message for the loop (any thread); `next` puts it in front of the others.
void Post(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, bool next = false);
// Drops the queued messages of a window.
void DropMessages(HWND window);
// Where the cursor is on the screen.
POINT& Cursor();
// Turns one SDL event into queued messages.
void TranslateEvent(const SDL_Event& e);
// Windows virtual key of an SDL key; 0 when it has none.
UINT VirtualKeyOf(SDL_Keycode key, SDL_Scancode scan);
// True when the key's Windows code is an extended one (lParam bit 24).
bool IsExtendedKey(SDL_Scancode scan);
}  // namespace win32ui
