#include "mfc/Wnd.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "mfc/Menu.h"
#include "win32/crash.h"

namespace
{
std::mutex g_mfcLock;
std::map<HWND, CWnd*> g_bound;
CWnd* g_creating = nullptr;  // the object whose window is being made (main thread)

// What the library keeps of a window beside the window layer: until the window goes.
struct WindowExtras
{
    std::unique_ptr<CMenu> systemMenu;
    HICON icons[2] = {nullptr, nullptr};
    int waitCursor = 0;
};
std::map<HWND, WindowExtras> g_extras;

// The extras of a live window; those of windows gone are dropped first.
WindowExtras* ExtrasOf(HWND window)
{
    if (!::IsWindow(window)) return nullptr;
    std::lock_guard guard(g_mfcLock);
    for (auto it = g_extras.begin(); it != g_extras.end();)
        it = ::IsWindow(it->first) ? std::next(it) : g_extras.erase(it);
    return &g_extras[window];
}

HWND TopLevelOf(HWND window)
{
    while (window && (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) && ::GetParent(window))
        window = ::GetParent(window);
    return window;
}
}  // namespace

LRESULT AfxWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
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
        {
            std::lock_guard guard(g_mfcLock);
            g_extras.erase(window);
        }
        object->PostNcDestroy();
    }
    return result;
}

namespace
{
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
        wc.lpfnWndProc = AfxWndProc;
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
    const CWinApp* app = AfxGetApp();
    return MessageBoxA(nullptr, text, app && app->m_pszAppName ? app->m_pszAppName : "", type);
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

const CRuntimeClass* CWnd::GetThisClass()
{
    static const CRuntimeClass cls{"CWnd", nullptr};
    return &cls;
}

BOOL CWnd::IsKindOf(const CRuntimeClass* cls) const
{
    for (const CRuntimeClass* c = GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c == cls) return TRUE;
    return FALSE;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (m_hWnd || !::IsWindow(window)) return FALSE;
    CWnd* before = FromHandle(window);
    if (before)
    {
        m_pfnSuper = before->m_pfnSuper;
        before->m_pfnSuper = nullptr;
        before->m_hWnd = nullptr;
    }
    else
    {
        m_pfnSuper = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC));
        if (m_pfnSuper == AfxWndProc) m_pfnSuper = nullptr;
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    }
    m_hWnd = window;
    std::lock_guard guard(g_mfcLock);
    g_bound[window] = this;
    return TRUE;
}

void CWnd::SetWindowText(LPCSTR text)
{
    if (!m_hWnd) return;
    ::SetWindowTextA(m_hWnd, text ? text : "");
    Invalidate();
}

void CWnd::GetWindowText(CString& text) const
{
    std::vector<char> buffer(static_cast<size_t>(GetWindowTextLength()) + 1, '\0');
    ::GetWindowTextA(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    text = buffer.data();
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    WindowExtras* extras = ExtrasOf(m_hWnd);
    if (!extras) return nullptr;
    if (revert || !extras->systemMenu)
    {
        extras->systemMenu = std::make_unique<CMenu>();
        extras->systemMenu->AppendMenu(MF_STRING, SC_MOVE, "&Move");
        extras->systemMenu->AppendMenu(MF_SEPARATOR);
        extras->systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    }
    return revert ? nullptr : extras->systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    WindowExtras* extras = ExtrasOf(m_hWnd);
    if (!extras) return nullptr;
    HICON& slot = extras->icons[bigIcon ? 0 : 1];
    HICON old = slot;
    slot = icon;
    return old;
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    WindowExtras* extras = ExtrasOf(m_hWnd);
    return extras ? extras->icons[bigIcon ? 0 : 1] : nullptr;
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    if (!caption)
    {
        const CWinApp* app = AfxGetApp();
        caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    }
    return ::MessageBoxA(TopLevelOf(m_hWnd), text, caption, type);
}

void CWnd::BeginWaitCursor()
{
    if (WindowExtras* extras = ExtrasOf(TopLevelOf(m_hWnd)); extras && extras->waitCursor++ == 0)
        ::SetCursor(LoadCursorA(nullptr, IDC_WAIT));
}

void CWnd::EndWaitCursor()
{
    if (WindowExtras* extras = ExtrasOf(TopLevelOf(m_hWnd));
        extras && extras->waitCursor > 0 && --extras->waitCursor == 0)
        ::SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void CWnd::OnSysCommand(UINT id, LPARAM)
{
    if ((id & 0xFFF0) == SC_CLOSE)
        SendMessage(WM_CLOSE);
    else
        Default();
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
    m_pfnSuper = nullptr;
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
    return m_pfnSuper ? CallWindowProcA(m_pfnSuper, m_hWnd, m_msg, m_wParam, m_lParam)
                      : DefWindowProcA(m_hWnd, m_msg, m_wParam, m_lParam);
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
        case WM_SYSCOMMAND:
            OnSysCommand(static_cast<UINT>(wParam), lParam);
            return 0;
        case WM_NCHITTEST:
            return OnNcHitTest(MfcPointOf(lParam));
        default:
            break;
    }
    return Default();
}
