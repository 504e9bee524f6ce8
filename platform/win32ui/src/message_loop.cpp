#include <SDL2/SDL.h>

#include <deque>
#include <mutex>

#include "win32/clock.h"
#include "win32/keyboard.h"
#include "window_state.h"

namespace
{
std::mutex g_queueLock;
std::deque<MSG> g_queue;

// Takes in what SDL has queued and moves an animated cursor on (main thread).
void PumpSdl()
{
    win32ui::AnimateCursor();
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) win32ui::TranslateEvent(e);
    win32ui::SettleActivation();
}

bool Matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax)
{
    if (m.message == WM_QUIT) return true;
    if (window && m.hwnd != window) return false;
    if (filterMin == 0 && filterMax == 0) return true;
    return m.message >= filterMin && m.message <= filterMax;
}

bool Take(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    std::lock_guard guard(g_queueLock);
    for (auto it = g_queue.begin(); it != g_queue.end(); ++it)
        if (Matches(*it, window, filterMin, filterMax))
        {
            *msg = *it;
            if (remove) g_queue.erase(it);
            return true;
        }
    return false;
}
}  // namespace

namespace win32ui
{
void Post(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, bool next)
{
    MSG m{window, msg, wParam, lParam, GetTickCount(), Cursor()};
    {
        std::lock_guard guard(g_queueLock);
        if (next)
            g_queue.push_front(m);
        else
            g_queue.push_back(m);
    }
}

void RequeuePaint(HWND window)
{
    std::lock_guard guard(g_queueLock);
    std::erase_if(g_queue, [&](const MSG& m) { return m.hwnd == window && m.message == WM_PAINT; });
    g_queue.push_back(MSG{window, WM_PAINT, 0, 0, GetTickCount(), Cursor()});
}

void DropMessages(HWND window)
{
    std::lock_guard guard(g_queueLock);
    std::erase_if(g_queue, [&](const MSG& m) { return m.hwnd == window; });
}
}  // namespace win32ui

BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove)
{
    if (!msg) return FALSE;
    PumpSdl();
    return Take(msg, window, filterMin, filterMax, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (!msg || (window && !win32ui::Find(window))) return -1;
    for (;;)
    {
        PumpSdl();
        if (Take(msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        if (SDL_WasInit(SDL_INIT_EVENTS))
            SDL_WaitEventTimeout(nullptr, 10);
        else
            Sleep(10);
    }
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || msg->message != WM_KEYDOWN) return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    BYTE keys[256];
    GetKeyboardState(keys);
    WPARAM ch = 0;
    if (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE)
        ch = vk;
    else if ((keys[VK_CONTROL] & 0x80) && vk >= 'A' && vk <= 'Z')
        ch = vk - 'A' + 1;
    if (!ch) return FALSE;
    win32ui::Post(msg->hwnd, WM_CHAR, ch, msg->lParam, true);  // the next message, as Windows has it
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg) return 0;
    win32ui::WindowRec* w = win32ui::Find(msg->hwnd);
    return w ? w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam) : 0;
}

BOOL PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (window && !win32ui::Find(window)) return FALSE;
    win32ui::Post(window, msg, wParam, lParam);
    return TRUE;
}

LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    win32ui::WindowRec* w = win32ui::Find(window);
    return w ? w->proc(window, msg, wParam, lParam) : 0;
}

void PostQuitMessage(int exitCode)
{
    win32ui::Post(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}
