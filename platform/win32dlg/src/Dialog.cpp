#include "win32dlg/Dialog.h"

#include <cstdlib>
#include <functional>

#include "WindowState.h"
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

void Unbind(win32dlg::WindowState* state)
{
    for (auto& child : state->children) Unbind(child.get());
    if (state->attached) state->attached->m_hWnd = nullptr;
    state->attached = nullptr;
    if (state->temporary) state->temporary->m_hWnd = nullptr;
}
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

using win32dlg::WindowState;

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
    auto dialog = std::make_unique<WindowState>();
    dialog->isDialog = true;
    dialog->dialog = this;
    dialog->text = def->caption;
    const int width = plat::DialogUnitsToPixelsX(def->cx);
    const int height = plat::DialogUnitsToPixelsY(def->cy);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    dialog->rect = RECT{x, y, x + width, y + height};
    dialog->surface.Resize(width, height, win32dlg::PixelOf(kDialogFace));
    for (const DialogControlDef& c : def->controls)
    {
        auto control = std::make_unique<WindowState>();
        control->kind = c.kind;
        control->id = c.id;
        control->style = c.style;
        control->text = c.caption;
        control->enabled = (c.style & WS_DISABLED) == 0;
        control->rect = RECT{plat::DialogUnitsToPixelsX(c.x), plat::DialogUnitsToPixelsY(c.y),
                             plat::DialogUnitsToPixelsX(c.x + c.cx), plat::DialogUnitsToPixelsY(c.y + c.cy)};
        control->parent = dialog.get();
        if (dialog->focusId == 0 && (c.style & WS_TABSTOP) && control->enabled) dialog->focusId = c.id;
        dialog->children.push_back(std::move(control));
    }
    win32dlg::Bind(dialog.release(), this);
    m_ended = false;
    m_result = IDCANCEL;
    return true;
}

void CDialog::Teardown()
{
    WindowState* state = win32dlg::StateOf(m_hWnd);
    if (!state) return;
    Unbind(state);
    delete state;
    m_hWnd = nullptr;
}

INT_PTR CDialog::DoModal()
{
    if (!Build()) return -1;
    auto& stack = win32dlg::ModalStack();
    stack.push_back(this);
    OnInitDialog();
    if (!m_ended && !(win32dlg::HasDisplay() && win32dlg::RunWindowed(*this))) RunHeadless();
    const INT_PTR result = m_ended ? m_result : IDCANCEL;
    stack.pop_back();
    Teardown();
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
    CWnd::OnSysCommand(id, lParam);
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
