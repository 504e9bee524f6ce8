#include "mfc/Wnd.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <mutex>
#include <string>

namespace
{
std::mutex g_mfcLock;
std::map<HWND, CWnd*> g_bound;
CWnd* g_creating = nullptr;  // the object whose window is being made (main thread)

constexpr const char* kPlainClass = "AfxWnd";

LRESULT MfcWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = CWnd::FromHandle(window);
    if (!object && g_creating)
    {
        object = g_creating;
        object->m_hWnd = window;
        std::lock_guard guard(g_mfcLock);
        g_bound[window] = object;
    }
    if (!object) return DefWindowProcA(window, msg, wParam, lParam);
    const LRESULT result = object->WindowProc(msg, wParam, lParam);
    if (msg == WM_DESTROY)
    {
        {
            std::lock_guard guard(g_mfcLock);
            g_bound.erase(window);
            if (object->m_hWnd == window) object->m_hWnd = nullptr;
        }
        object->PostNcDestroy();
    }
    return result;
}

POINT MfcPointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
}  // namespace

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static std::map<std::string, std::string> names;
    char name[96];
    std::snprintf(name, sizeof(name), "Afx:%x:%p:%p:%p", classStyle, cursor, background, icon);
    std::lock_guard guard(g_mfcLock);
    auto [it, added] = names.try_emplace(name, name);
    if (added)
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof(wc);
        wc.style = classStyle;
        wc.lpfnWndProc = MfcWindowProc;
        wc.hCursor = cursor;
        wc.hbrBackground = background;
        wc.hIcon = icon;
        wc.lpszClassName = it->second.c_str();
        RegisterClassExA(&wc);
    }
    return it->second.c_str();
}

int AfxMessageBox(LPCSTR text, UINT type)
{
    return MessageBoxA(nullptr, text, "", type);
}

CWnd::~CWnd()
{
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    std::lock_guard guard(g_mfcLock);
    for (auto it = g_bound.begin(); it != g_bound.end();) it = it->second == this ? g_bound.erase(it) : std::next(it);
}

CWnd* CWnd::FromHandle(HWND window)
{
    std::lock_guard guard(g_mfcLock);
    auto it = g_bound.find(window);
    return it == g_bound.end() ? nullptr : it->second;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA&)
{
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                    HWND parent, HMENU menu, LPVOID param)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCTA cs{param, nullptr,   menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     title, className, exStyle};
    if (!PreCreateWindow(cs)) return FALSE;
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0, LoadCursorA(nullptr, IDC_ARROW));
    CWnd* outer = g_creating;
    g_creating = this;
    HWND made = CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    g_creating = outer;
    if (!made)
    {
        m_hWnd = nullptr;
        return FALSE;
    }
    m_hWnd = made;
    return TRUE;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, title, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)));
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, title, style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                    parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)));
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

BOOL CWnd::MoveWindow(const RECT& rect, BOOL repaint)
{
    return ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, after ? after->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::CenterWindow(CWnd* alternate)
{
    RECT own{};
    GetWindowRect(&own);
    RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND other = alternate ? alternate->m_hWnd : ::GetParent(m_hWnd);
    if (other) ::GetWindowRect(other, &over);
    const int width = own.right - own.left, height = own.bottom - own.top;
    int x = over.left + (over.right - over.left - width) / 2;
    int y = over.top + (over.bottom - over.top - height) / 2;
    if (HWND parent = ::GetParent(m_hWnd); parent && (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD))
    {
        POINT at{x, y};
        ScreenToClient(parent, &at);
        x = at.x;
        y = at.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CWnd::OnPaint()
{
    Default();
}

LRESULT CWnd::Default()
{
    return DefWindowProcA(m_hWnd, m_msg, m_wParam, m_lParam);
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    m_msg = msg;
    m_wParam = wParam;
    m_lParam = lParam;
    switch (msg)
    {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<CREATESTRUCTA*>(lParam));
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), MfcPointOf(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), MfcPointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), MfcPointOf(lParam));
            return 0;
        case WM_ENABLE:
            OnEnable(static_cast<BOOL>(wParam));
            return 0;
        case WM_COMMAND:
            if (OnCommand(wParam, lParam)) return 0;
            break;
        case WM_NCHITTEST:
            return OnNcHitTest(MfcPointOf(lParam));
        default:
            break;
    }
    return Default();
}
