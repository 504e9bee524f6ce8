#pragma once
// The layer's window records, shared by its sources. Not part of the interface.

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "win32ui/window.h"

namespace win32ui
{
struct WindowRec
{
    WNDPROC proc = nullptr;
    std::string classKey;  // the class's folded name
    UINT classStyle = 0;
    SDL_Window* sdl = nullptr;
    Uint32 sdlId = 0;
    int x = 0, y = 0;  // client-area origin on the screen
    int width = 0, height = 0;
    bool visible = false;
    bool minimized = false;
    std::string title;  // as given, 8-bit
    DWORD style = 0, exStyle = 0;
    // A child (WS_CHILD) has no SDL window: x and y are its place in its parent's client
    // area and it draws into its top-level window's canvas. A popup keeps its owner here.
    HWND parent = nullptr;
    bool child = false;
    int id = 0;  // a child's control id (the menu argument)
    bool enabled = true;
    HANDLE background = nullptr;  // the class's background brush
    HANDLE cursor = nullptr;      // the class's cursor
    HANDLE canvas = nullptr;      // a top-level window's painted pixels (a bitmap of the store)
    bool invalid = false;         // has an update rectangle
    bool paintQueued = false;
    RECT update{0, 0, 0, 0};
};

// Children: the screen position of a window's client area, its offset in its top-level
// window's canvas and that window, whether it and all its parents are shown.
POINT ScreenOrigin(HWND window);
POINT CanvasOffset(HWND window, HWND* top);
bool ShownInTree(HWND window);
// The shown, enabled window under a point of a top-level window's client area: the deepest
// child holding it (the last created or raised on top), else the window; the point becomes that
// window's client coordinates.
HWND ChildAt(HWND top, POINT& point);
// Puts a child over its siblings: it takes the mouse where they overlap and is painted after them.
void RaiseChild(HWND child);
// The live children of a window, in creation order (a raised one last).
std::vector<HWND> ChildrenOf(HWND window);
// Queues WM_PAINT for the window and, with `children`, its shown children (all the client
// area invalid).
// A window's paint covers its children: BeginPaint makes the shown children under the update
// rectangle invalid again, their WM_PAINT after everything queued, so they are drawn over it.
void InvalidateChildrenUnder(HWND window, const RECT& update);
void InvalidateTree(HWND window, bool children);
// The window a key goes to: the focus when it lies in `top`, else `top`.
HWND KeyTarget(HWND top);
// Forgets focus and capture held by a window that goes away.
void ForgetWindow(HWND window);

// The live top-level windows (those with an SDL window of their own), in creation order.
std::vector<HWND> TopLevelWindows();
// After a round of SDL's events: when the keyboard focus left a window of the program and
// went to none of its others, the program is deactivated (WM_ACTIVATEAPP to each top-level
// window, the keys let go). A move between two of its windows only changes WM_ACTIVATE.
void SettleActivation();

// The record of a live window; null for anything else.
WindowRec* Find(HWND window);
// The window an SDL event names, else the first live window; null when there is none.
HWND ByEventWindow(Uint32 sdlId);

// Queues a message for the loop (any thread); `next` puts it in front of the others.
void Post(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, bool next = false);
// Moves a window's WM_PAINT to the end of the queue (queues one when none is).
void RequeuePaint(HWND window);
// Drops the queued messages of a window.
void DropMessages(HWND window);
// Where the cursor is on the screen.
POINT& Cursor();
// Turns one SDL event into queued messages.
void TranslateEvent(const SDL_Event& e);
// Moves an animated current cursor on to the frame its time calls for (main thread).
void AnimateCursor();
// Windows virtual key of an SDL key; 0 when it has none.
UINT VirtualKeyOf(SDL_Keycode key, SDL_Scancode scan);
// True when the key's Windows code is an extended one (lParam bit 24).
bool IsExtendedKey(SDL_Scancode scan);
}  // namespace win32ui
