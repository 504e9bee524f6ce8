#include "win32dlg/Wnd.h"

#include "WindowState.h"
#include "win32/crash.h"
#include "win32dlg/Button.h"
#include "win32dlg/ComboBox.h"
#include "win32dlg/DialogScript.h"
#include "win32dlg/ListCtrl.h"
#include "win32dlg/SliderCtrl.h"
#include "win32dlg/Static.h"

namespace win32dlg
{
WindowState* DialogOf(WindowState* state)
{
    while (state && !state->isDialog) state = state->parent;
    return state;
}

WindowState* FindControl(WindowState* dialog, int id)
{
    if (!dialog) return nullptr;
    for (auto& child : dialog->children)
        if (child->id == id) return child.get();
    return nullptr;
}

void Bind(WindowState* state, CWnd* object)
{
    state->attached = object;
    object->m_hWnd = state;
}

CWnd* ObjectOf(WindowState* state)
{
    if (!state) return nullptr;
    if (state->attached) return state->attached;
    if (!state->temporary)
    {
        switch (state->kind)
        {
            case DialogControlKind::PushButton:
            case DialogControlKind::DefPushButton:
            case DialogControlKind::AutoRadioButton:
            case DialogControlKind::AutoCheckBox:
            case DialogControlKind::GroupBox:
                state->temporary = std::make_unique<CButton>();
                break;
            case DialogControlKind::Slider:
                state->temporary = std::make_unique<CSliderCtrl>();
                break;
            case DialogControlKind::DropDownList:
                state->temporary = std::make_unique<CComboBox>();
                break;
            case DialogControlKind::ListView:
                state->temporary = std::make_unique<CListCtrl>();
                break;
            default:
                state->temporary = std::make_unique<CStatic>();
                break;
        }
        state->temporary->m_hWnd = state;
    }
    return state->temporary.get();
}

std::vector<CDialog*>& ModalStack()
{
    static std::vector<CDialog*> stack;
    return stack;
}
}  // namespace win32dlg

using win32dlg::StateOf;
using win32dlg::WindowState;

CWnd::~CWnd()
{
    if (WindowState* state = StateOf(m_hWnd); state && state->attached == this) state->attached = nullptr;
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

void CWnd::SetWindowText(LPCSTR text)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state) return;
    state->text = text ? text : "";
    if (state->isDialog && state->host) ::SetWindowTextA(state->host, state->text.c_str());
    Invalidate();
}

void CWnd::GetWindowText(CString& text) const
{
    const WindowState* state = StateOf(m_hWnd);
    text = state ? state->text.c_str() : "";
}

int CWnd::GetWindowTextLength() const
{
    const WindowState* state = StateOf(m_hWnd);
    return state ? static_cast<int>(state->text.size()) : 0;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state) return FALSE;
    const BOOL wasDisabled = state->enabled ? FALSE : TRUE;
    state->enabled = enable != FALSE;
    Invalidate();
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    const WindowState* state = StateOf(m_hWnd);
    return state && state->enabled ? TRUE : FALSE;
}

BOOL CWnd::ShowWindow(int command)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state) return FALSE;
    const BOOL was = state->visible ? TRUE : FALSE;
    state->visible = command != SW_HIDE;
    if (state->isDialog && state->host) ::ShowWindow(state->host, command);
    Invalidate();
    return was;
}

BOOL CWnd::IsWindowVisible() const
{
    const WindowState* state = StateOf(m_hWnd);
    return state && state->visible ? TRUE : FALSE;
}

BOOL CWnd::IsIconic() const
{
    const WindowState* state = StateOf(m_hWnd);
    return state && state->isDialog && state->host ? ::IsIconic(state->host) : FALSE;
}

CWnd* CWnd::SetFocus()
{
    WindowState* state = StateOf(m_hWnd);
    WindowState* dialog = win32dlg::DialogOf(state);
    if (!dialog) return nullptr;
    CWnd* previous = win32dlg::ObjectOf(win32dlg::FindControl(dialog, dialog->focusId));
    dialog->focusId = state == dialog ? 0 : state->id;
    Invalidate();
    return previous;
}

CWnd* CWnd::GetFocus()
{
    auto& stack = win32dlg::ModalStack();
    if (stack.empty()) return nullptr;
    WindowState* dialog = StateOf(stack.back()->m_hWnd);
    return dialog ? win32dlg::ObjectOf(win32dlg::FindControl(dialog, dialog->focusId)) : nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return win32dlg::ObjectOf(win32dlg::FindControl(StateOf(m_hWnd), id));
}

int CWnd::GetDlgCtrlID() const
{
    const WindowState* state = StateOf(m_hWnd);
    return state ? state->id : 0;
}

CWnd* CWnd::GetParent() const
{
    const WindowState* state = StateOf(m_hWnd);
    if (!state) return nullptr;
    return state->parent ? win32dlg::ObjectOf(state->parent) : nullptr;
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state) return FALSE;
    RECT& r = state->rect;
    const int width = (flags & SWP_NOSIZE) ? r.right - r.left : (cx > 0 ? cx : 0);
    const int height = (flags & SWP_NOSIZE) ? r.bottom - r.top : (cy > 0 ? cy : 0);
    if (!(flags & SWP_NOMOVE))
    {
        r.left = x;
        r.top = y;
    }
    r.right = r.left + width;
    r.bottom = r.top + height;
    if (state->isDialog)
    {
        state->surface.Resize(width, height, win32dlg::PixelOf(RGB(240, 240, 240)));
        if (state->host) ::SetWindowPos(state->host, nullptr, x, y, cx, cy, flags);
    }
    Invalidate();
    return TRUE;
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (!rect) return;
    const WindowState* state = StateOf(m_hWnd);
    *rect = state ? RECT{0, 0, state->rect.right - state->rect.left, state->rect.bottom - state->rect.top}
                  : RECT{0, 0, 0, 0};
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!rect) return;
    const WindowState* state = StateOf(m_hWnd);
    if (!state)
    {
        *rect = RECT{0, 0, 0, 0};
        return;
    }
    *rect = state->rect;
    if (const WindowState* dialog = state->isDialog ? nullptr : win32dlg::DialogOf(const_cast<WindowState*>(state)))
    {
        rect->left += dialog->rect.left;
        rect->right += dialog->rect.left;
        rect->top += dialog->rect.top;
        rect->bottom += dialog->rect.top;
    }
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state || !state->isDialog) return nullptr;
    if (revert || !state->systemMenu)
    {
        state->systemMenu = std::make_unique<CMenu>();
        state->systemMenu->AppendMenu(MF_STRING, SC_MOVE, "&Move");
        state->systemMenu->AppendMenu(MF_SEPARATOR);
        state->systemMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    }
    return revert ? nullptr : state->systemMenu.get();
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state) return nullptr;
    HICON& slot = state->icons[bigIcon ? 0 : 1];
    HICON old = slot;
    slot = icon;
    return old;
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    const WindowState* state = StateOf(m_hWnd);
    return state ? state->icons[bigIcon ? 0 : 1] : nullptr;
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type)
{
    if (!caption)
    {
        const CWinApp* app = AfxGetApp();
        caption = app && app->m_pszAppName ? app->m_pszAppName : "";
    }
    WindowState* dialog = win32dlg::DialogOf(StateOf(m_hWnd));
    return ::MessageBoxA(dialog ? dialog->host : nullptr, text, caption, type);
}

void CWnd::BeginWaitCursor()
{
    if (WindowState* dialog = win32dlg::DialogOf(StateOf(m_hWnd))) ++dialog->waitCursor;
}

void CWnd::EndWaitCursor()
{
    if (WindowState* dialog = win32dlg::DialogOf(StateOf(m_hWnd)); dialog && dialog->waitCursor > 0)
        --dialog->waitCursor;
}

void CWnd::Invalidate(BOOL)
{
    if (WindowState* dialog = win32dlg::DialogOf(StateOf(m_hWnd)); dialog && dialog->host)
        win32dlg::PresentDialog(dialog);
}

void CWnd::UpdateWindow()
{
    Invalidate();
}

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowState* state = StateOf(m_hWnd);
    if (!state) return 0;
    switch (msg)
    {
        case WM_PAINT:
            plat::PaintWindow(*this);
            return 0;
        case WM_COMMAND:
            if (state->isDialog && state->dialog) return state->dialog->OnCommand(wParam, lParam);
            return 0;
        case WM_SYSCOMMAND:
            if (state->isDialog && state->dialog) state->dialog->DispatchSysCommand(static_cast<UINT>(wParam), lParam);
            return 0;
        default:
            return 0;
    }
}

void CWnd::OnPaint()
{
    CPaintDC dc(this);
    win32dlg::PaintDefault(StateOf(m_hWnd), dc);
}

void CWnd::OnSysCommand(UINT id, LPARAM)
{
    WindowState* state = StateOf(m_hWnd);
    if (state && state->isDialog && state->dialog && (id & 0xFFF0) == SC_CLOSE) state->dialog->OnCancel();
}
