#pragma once
// CWnd and CFrameWnd: C++ objects bound to windows of the window layer.
//
// A window made through an object (Create, CreateEx) is bound to it until it is destroyed;
// its messages reach the object's WindowProc, whose default calls the virtual handlers below
// and the window's own procedure for the rest (DefWindowProcA for the library's classes). An
// object can also take over a window that exists (SubclassWindow). The object destroys its
// window when it dies first.

#include <string>

#include "gdi32/Gdi32.h"
#include "win32/cstring.h"
#include "win32/system.h"
#include "win32ui/child_window.h"
#include "win32ui/cursor.h"
#include "win32ui/pointer.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

class CMenu;

// Notification codes of WM_COMMAND's high word, and messages of controls.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_INITDIALOG = 0x0110;

inline constexpr int IDHELP = 9;
inline constexpr UINT ID_HELP = 0xE146;

// The class of a window object, by name, with its base.
struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    const CRuntimeClass* m_pBaseClass;
};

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

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    // Binds this object to a window that exists: its messages reach WindowProc first and
    // Default hands them to the procedure the window had. An object bound to the window
    // before lets go of it (its procedure chain passes here). FALSE while this object has a
    // window, or for an unknown window.
    BOOL SubclassWindow(HWND window);

    // A window of the class (the library's plain class when null) bound to this object.
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, LPVOID param = nullptr);
    virtual BOOL Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Before the window is made: the styles may still change.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void SetWindowText(LPCSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    BOOL MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* after, int x, int y, int width, int height, UINT flags);
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    // Answers whether the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // A child window by control id, and this window's id.
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // Moves the focus here; answers the object of the window that had it.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }

    // The window's system menu, made on first use with Move and Close; `revert` makes it
    // anew and answers null.
    CMenu* GetSystemMenu(BOOL revert);
    // Answers the icon it replaces.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;
    // A message box over the window's top-level window, the application's name as caption
    // when none is given.
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);
    // The busy cursor while BeginWaitCursor outnumbers EndWaitCursor.
    void BeginWaitCursor();
    void EndWaitCursor();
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
    // The handlers' defaults hand the message to Default.
    virtual int OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
    virtual void OnDestroy() { Default(); }
    virtual void OnPaint();
    virtual void OnMouseMove(UINT, POINT) { Default(); }
    virtual void OnLButtonDown(UINT, POINT) { Default(); }
    virtual void OnLButtonUp(UINT, POINT) { Default(); }
    virtual void OnEnable(BOOL) { Default(); }
    // SC_CLOSE sends WM_CLOSE; other commands go to Default.
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    // Command ids; TRUE when handled.
    virtual BOOL OnCommand(WPARAM, LPARAM) { return FALSE; }
    virtual LRESULT OnNcHitTest(POINT) { return HTCLIENT; }

    // The message being handled, for Default.
    UINT m_msg = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;

private:
    BOOL m_bToolTips = FALSE;
    // The procedure Default hands messages to; null: DefWindowProcA.
    WNDPROC m_pfnSuper = nullptr;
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
// The library's window procedure: a window's messages to the object bound to it.
LRESULT AfxWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// The library's message box: MessageBoxA with the application's name as title.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK);
