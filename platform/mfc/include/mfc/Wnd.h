#pragma once
// CWnd and CFrameWnd: C++ objects bound to windows of the window layer.
//
// A window made through an object (Create, CreateEx) is bound to it until it is destroyed;
// its messages reach the object's WindowProc, whose default calls the virtual handlers below
// and DefWindowProcA for the rest. The object destroys its window when it dies first.

#include <string>

#include "gdi32/Gdi32.h"
#include "win32/system.h"
#include "win32ui/child_window.h"
#include "win32ui/cursor.h"
#include "win32ui/pointer.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

class CWnd
{
public:
    HWND m_hWnd = nullptr;

    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The object bound to a window; null for none.
    static CWnd* FromHandle(HWND window);
    HWND GetSafeHwnd() const { return m_hWnd; }

    // A window of the class (the library's plain class when null) bound to this object.
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, LPVOID param = nullptr);
    virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Before the window is made: the styles may still change.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* after, int x, int y, int width, int height, UINT flags);
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }
    // Centres the window over `alternate` (the parent when null; the screen without one).
    void CenterWindow(CWnd* alternate = nullptr);
    // Tool tips: the switch is kept; the layer shows no tips of its own.
    BOOL EnableToolTips(BOOL enable = TRUE)
    {
        m_bToolTips = enable;
        return TRUE;
    }
    BOOL ToolTipsEnabled() const { return m_bToolTips; }

    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Default();
    // The last call for a window, after WM_DESTROY has been handled and the object has let go
    // of it; an object that owns itself may delete itself here.
    virtual void PostNcDestroy() {}

protected:
    virtual int OnCreate(CREATESTRUCTA*) { return 0; }
    virtual void OnDestroy() {}
    virtual void OnPaint();
    virtual void OnMouseMove(UINT, POINT) {}
    virtual void OnLButtonDown(UINT, POINT) {}
    virtual void OnLButtonUp(UINT, POINT) {}
    virtual void OnEnable(BOOL) {}
    // Command ids; TRUE when handled.
    virtual BOOL OnCommand(WPARAM, LPARAM) { return FALSE; }
    virtual LRESULT OnNcHitTest(POINT) { return HTCLIENT; }

    // The message being handled, for Default.
    UINT m_msg = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;

private:
    BOOL m_bToolTips = FALSE;
};

// A top-level window (the frame of a document in the library; here a plain window).
class CFrameWnd : public CWnd
{
public:
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent = nullptr,
                UINT id = 0) override;
};

// Registers (once) a class of the library's window procedure with the styles, cursor and
// background and answers its name.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);
// The library's message box: MessageBoxA with the program's title.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
