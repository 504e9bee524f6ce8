#pragma once
// Top-level windows and the message loop over SDL2.
//
// A window is an SDL window made with SDL_WINDOW_OPENGL (without it when the video driver
// has no OpenGL, as SDL's dummy driver); its client area is the size given to
// CreateWindowExA, at the position given (centred for CW_USEDEFAULT). SDL's video
// subsystem starts with the first window and stops with the last. Under SDL's "offscreen"
// and "dummy" drivers the layer is headless: ShowWindow only records the state.
//
// Messages: SDL events become the Windows messages of the window they belong to, queued
// for PeekMessageA and GetMessageA in arrival order (each call first takes in what SDL has):
// - keys: WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN / WM_SYSKEYUP for Alt, F10 and keys pressed
//   with Alt) with the virtual key in wParam and the repeat count, scan code, previous state
//   and transition bits in lParam; the keyboard state of win32/keyboard.h follows them,
//   with the left and right Shift, Ctrl and Alt codes beside the generic ones;
// - text: WM_CHAR per character, an ASCII character in one message, any other as its GBK
//   bytes in two messages, lead byte first (a character GBK lacks becomes '?');
//   TranslateMessage adds the WM_CHAR of Enter, Backspace, Tab, Escape and Ctrl+letter,
//   which SDL sends as no text;
// - mouse: WM_MOUSEMOVE, the button messages (double clicks for a class with CS_DBLCLKS)
//   and WM_MOUSEWHEEL, with client coordinates and the MK_ flags; the buttons also set
//   VK_LBUTTON, VK_RBUTTON and VK_MBUTTON in the keyboard state;
// - the window: WM_ACTIVATEAPP and WM_ACTIVATE on focus changes (losing it releases every
//   key), WM_SIZE, WM_MOVE, WM_PAINT and WM_CLOSE.
// DispatchMessageA hands a message to the procedure of its window's class.

#include "win32/rect.h"
#include "win32/types.h"
#include "win32ui/messages.h"

using ATOM = WORD;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HBRUSH = HANDLE;
using HMENU = HANDLE;

struct WNDCLASSEXA
{
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

struct CREATESTRUCTA
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD WS_DISABLED = 0x08000000u;
inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_MINIMIZE = 0x20000000u;
inline constexpr DWORD WS_CAPTION = 0x00C00000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD WS_THICKFRAME = 0x00040000u;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000u;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000u;
// A child's styles of the same bits: the first of a group, a stop of the Tab key.
inline constexpr DWORD WS_GROUP = 0x00020000u;
inline constexpr DWORD WS_TABSTOP = 0x00010000u;
inline constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000u;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

inline constexpr UINT PM_NOREMOVE = 0x0;
inline constexpr UINT PM_REMOVE = 0x1;

// Registers a class by name (ASCII case ignored); 0 when the name is taken or missing.
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);

// Creates a window of a registered class and sends it WM_CREATE (a -1 answer destroys it
// again); null with the last error on failure. WS_VISIBLE shows it at once. A top-level
// window is an SDL window (a parent given is its owner). A WS_CHILD window needs a live
// parent (else ERROR_INVALID_PARAMETER): it has no SDL window, sits at (x, y) of its
// parent's client area, takes the menu argument as its control id, draws into its top-level
// window's pixels and receives the mouse messages over it (child_window.h).
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Sends WM_DESTROY, destroys the children, and removes the window; its queued messages are
// dropped and focus and capture it held are released.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Returns whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL IsIconic(HWND window);

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_CHILD = 5;

// GWL_STYLE: the style given at creation, WS_VISIBLE while shown; GWL_EXSTYLE: the extended
// style given. 0 for other indexes and unknown windows.
LONG GetWindowLongA(HWND window, int index);
// Replaces the style (WS_VISIBLE is left to ShowWindow) or the extended style and returns the
// value GetWindowLongA gave before; 0 and nothing changed for other indexes and unknown windows.
LONG SetWindowLongA(HWND window, int index, LONG value);
// GWLP_WNDPROC: the window's procedure; setting it (subclassing) sends the window's messages
// to the new procedure from then on and answers the old one. 0 for other indexes and unknown
// windows (nothing changed).
LONG_PTR GetWindowLongPtrA(HWND window, int index);
LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// The top-level windows in creation order: GW_CHILD of the desktop (GetDesktopWindow) is the
// first, GW_HWNDNEXT the one after. GW_CHILD of another window is its first child and
// GW_HWNDNEXT of a child the next child of its parent, in creation order. Null past the last
// and for other commands.
HWND GetWindow(HWND window, UINT command);
// Records the foreground window and raises a real window; FALSE for an unknown window.
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();
// Makes the window the active one (focus and input go to it) and returns the one active
// before; null for an unknown window, nothing changed.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
// The layer has no owned popups: the window itself.
HWND GetLastActivePopup(HWND window);
// The layer draws no frame: the client rectangle is the window's.
BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
// Sends WM_PAINT at once when the window has an update rectangle; TRUE for a live window.
BOOL UpdateWindow(HWND window);
BOOL SetWindowTextA(HWND window, LPCSTR text);
// The title as last set, cut to maxCount - 1 bytes and terminated; its length (0 for an
// unknown window).
int GetWindowTextA(HWND window, LPSTR text, int maxCount);
// The title's length in bytes; 0 for an unknown window.
int GetWindowTextLengthA(HWND window);

// The client area: (0, 0) to its size.
BOOL GetClientRect(HWND window, LPRECT rect);
// Client and screen coordinates differ by the client area's screen position.
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
// The cursor in screen coordinates, as the last mouse event or SetCursorPos left it.
BOOL GetCursorPos(LPPOINT point);
// Moves the cursor (SDL warps the mouse over a real window).
BOOL SetCursorPos(int x, int y);

// Painting. A top-level window keeps its painted pixels in a bitmap of its client size
// (child_window.h, WindowCanvasOf); BeginPaint answers a device context of the GDI layer on
// them, moved to the window's place and clipped to its client area, with the update
// rectangle (the whole client area when none) in rcPaint, which the class's background
// brush fills first (fErase TRUE when the class has none); the window is valid afterwards.
// EndPaint frees the device context and shows the top-level window's pixels on its SDL
// window (PresentPixels).
using HDC = HANDLE;
struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Answers WM_CLOSE by destroying the window, WM_PAINT by validating it, WM_NCHITTEST with
// HTCLIENT; WM_SETCURSOR (which the layer sends the window under a moving mouse that no
// window captures, with the hit test and WM_MOUSEMOVE) goes to a child's parent first, then
// sets the class cursor in the client area (the arrow outside it) and answers TRUE, or
// FALSE when the class has none; everything else 0.
LRESULT DefWindowProcA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The message loop. A null window takes the messages of every window (and WM_QUIT); min
// and max filter by message number when not both 0. GetMessageA waits and returns 0 for
// WM_QUIT, -1 for an unknown window.
BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove);
BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// Queues a message (safe from any thread); FALSE for an unknown window.
BOOL PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once.
LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
