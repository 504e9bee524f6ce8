#include "win32dlg/Dialog.h"

#include <cstdlib>
#include <functional>

#include "Controls.h"
#include "win32/keyboard.h"
#include "win32dlg/DataExchange.h"
#include "win32dlg/DialogScript.h"
#include "win32ui/sdl_window.h"

namespace
{
plat::DialogScript& Script()
{
    static plat::DialogScript script;
    return script;
}

constexpr COLORREF kDialogFace = RGB(240, 240, 240);
bool g_windowsForTest = false;
}  // namespace

namespace plat
{
void SetDialogScript(DialogScript script)
{
    Script() = std::move(script);
}

void ShowDialogsInWindowsForTest(bool show)
{
    g_windowsForTest = show;
}
}  // namespace plat

namespace win32dlg
{
bool HasDisplay()
{
    if (g_windowsForTest) return true;
    if (plat::IsHeadlessVideo()) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}
}  // namespace win32dlg

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    Teardown();
}

const CRuntimeClass* CDialog::GetThisClass()
{
    static const CRuntimeClass cls{"CDialog", CWnd::GetThisClass()};
    return &cls;
}

bool CDialog::Build()
{
    if (m_hWnd) return false;
    const DialogTemplateDef* def = plat::FindDialogTemplate(m_templateId);
    if (!def) return false;
    const int width = plat::DialogUnitsToPixelsX(def->cx);
    const int height = plat::DialogUnitsToPixelsY(def->cy);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    while (owner && (GetWindowLongA(owner, GWL_STYLE) & WS_CHILD)) owner = ::GetParent(owner);
    if (!CreateEx(0, nullptr, def->caption.c_str(), WS_CAPTION | WS_SYSMENU, x, y, width, height, owner, nullptr))
        return false;
    win32dlg::MakeControls(m_hWnd, *def);
    for (HWND c : win32dlg::ControlsOf(m_hWnd))
        if (win32dlg::HasStyle(c, WS_TABSTOP) && ::IsWindowEnabled(c))
        {
            ::SetFocus(c);
            break;
        }
    m_ended = false;
    m_result = IDCANCEL;
    return true;
}

void CDialog::Teardown()
{
    if (!m_hWnd) return;
    CWnd::DestroyWindow();
    win32dlg::ForgetGoneControls();
}

INT_PTR CDialog::DoModal()
{
    HWND focus = ::GetFocus();
    if (!Build()) return -1;
    OnInitDialog();
    if (!m_ended && !(win32dlg::HasDisplay() && win32dlg::RunWindowed(*this))) RunHeadless();
    const INT_PTR result = m_ended ? m_result : IDCANCEL;
    Teardown();
    if (::IsWindow(focus)) ::SetFocus(focus);
    return result;
}

INT_PTR CDialog::RunHeadless()
{
    // A copy: the script may set another one while it runs.
    plat::DialogScript script = Script();
    if (script && m_hWnd) script(*this);
    return m_ended ? m_result : IDCANCEL;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (m_hWnd) return FALSE;
    m_templateId = templateId;
    m_pParentWnd = parent;
    if (!Build()) return FALSE;
    OnInitDialog();
    return TRUE;
}

BOOL CDialog::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    Teardown();
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_ended = true;
    m_result = result;
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd) return FALSE;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = static_cast<UINT>(wParam & 0xFFFF);
    const UINT code = static_cast<UINT>((wParam >> 16) & 0xFFFF);
    for (const DialogCommand& row : GetCommandTable())
    {
        if (row.message == WM_COMMAND && row.code == code && id >= row.firstId && id <= row.lastId && row.handler)
        {
            row.handler(*this, id, lParam);
            return TRUE;
        }
    }
    if (code != BN_CLICKED) return FALSE;
    if (id == static_cast<UINT>(IDOK))
    {
        OnOK();
        return TRUE;
    }
    if (id == static_cast<UINT>(IDCANCEL))
    {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::DispatchSysCommand(UINT id, LPARAM lParam)
{
    for (const DialogCommand& row : GetCommandTable())
    {
        if (row.message == WM_SYSCOMMAND && row.handler)
        {
            row.handler(*this, id, lParam);
            return;
        }
    }
    OnSysCommand(id, lParam);
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
        case WM_SYSCOMMAND:
            DispatchSysCommand(static_cast<UINT>(wParam), lParam);
            return 0;
        case WM_CLOSE:
            OnCancel();
            return 0;
        case WM_KEYDOWN:
            plat::PressDlgKey(*this, static_cast<UINT>(wParam));
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_SPACE) win32dlg::ShowSystemMenu(*this);
            return 0;
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
    }
}

void CDialog::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    dc.FillSolidRect(&client, kDialogFace);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

const DialogCommandTable& CDialog::GetCommandTable() const
{
    static const DialogCommandTable none;
    return none;
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*)
{
    return TRUE;
}
