#pragma once
// CWnd: a window of the dialog layer (a dialog or one of its controls).
//
// A CWnd is a thin handle on a window the layer keeps: m_hWnd names the window record, and
// the text, state and contents of a control live there, so any CWnd bound to the control
// (the member that DDX_Control binds, or the object GetDlgItem returns) sees the same
// control. A window object is bound to a window from its creation (or DDX_Control) until the
// window is destroyed.

#include "win32/cstring.h"
#include "win32/rect.h"
#include "win32/system.h"
#include "win32/types.h"
#include "win32dlg/Dc.h"
#include "win32ui/messages.h"
#include "win32ui/window.h"
#include "win32ui/window_pos.h"

class CMenu;
class CDialog;

// Window styles of dialog controls.
inline constexpr DWORD WS_GROUP = 0x00020000u;
inline constexpr DWORD WS_TABSTOP = 0x00010000u;

// Notification codes of WM_COMMAND's high word.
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
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const { return GetThisClass(); }
    BOOL IsKindOf(const CRuntimeClass* cls) const;

    void SetWindowText(LPCSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    // Returns whether the window was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;

    // Moves the focus here; returns the window that had it.
    CWnd* SetFocus();
    // The focused control of the innermost running dialog; null when none.
    static CWnd* GetFocus();

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;

    // A control moves within its dialog (pixels); a dialog moves on the screen and its
    // client area takes the new size.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;

    // The window's system menu (a dialog's own, made on first use with Move and Close);
    // `revert` restores it and answers null.
    CMenu* GetSystemMenu(BOOL revert);
    // Returns the icon it replaces.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    // A message box with the application's name as caption when none is given.
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

    // The busy cursor while the count is above 0.
    void BeginWaitCursor();
    void EndWaitCursor();

    // Repaints a dialog on the screen; headless the surface changes only by
    // plat::PaintWindow.
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();

    // WM_PAINT, WM_COMMAND and WM_SYSCOMMAND reach the window's handlers; others answer 0.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // The paint handler: the layer's own look of the window.
    virtual void OnPaint();
    // The default system-command handling: SC_CLOSE cancels a dialog.
    void OnSysCommand(UINT id, LPARAM lParam);
};
