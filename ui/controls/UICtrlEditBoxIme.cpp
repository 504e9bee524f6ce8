// The edit box's input method layer (bound at run time, open only while a box is active) and
// its clipboard transfer.

#include <cstring>

#include "system/core/ModuleMng.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/text/UIHyperlinkMng.h"
#include "win32/memory.h"
#include "win32/module.h"
#include "win32ui/clipboard.h"

HMODULE CUICtrlEditBox::s_hDllImm32 = nullptr;
HMODULE CUICtrlEditBox::s_hDllVer = nullptr;
HMODULE CUICtrlEditBox::s_hDllIme = nullptr;
HIMC CUICtrlEditBox::s_hImcDef = nullptr;
HIMC CUICtrlEditBox::s_hImcCur = nullptr;
CUICtrlEditBox::PfnImmGetContext CUICtrlEditBox::_ImmGetContext = &CUICtrlEditBox::Dummy_ImmGetContext;
CUICtrlEditBox::PfnImmReleaseContext CUICtrlEditBox::_ImmReleaseContext = &CUICtrlEditBox::Dummy_ImmReleaseContext;
CUICtrlEditBox::PfnImmAssociateContext CUICtrlEditBox::_ImmAssociateContext =
    &CUICtrlEditBox::Dummy_ImmAssociateContext;
CUICtrlEditBox::PfnImmSetOpenStatus CUICtrlEditBox::_ImmSetOpenStatus = &CUICtrlEditBox::Dummy_ImmSetOpenStatus;
CUICtrlEditBox::PfnShowReadingWindow CUICtrlEditBox::_ShowReadingWindow = &CUICtrlEditBox::Dummy_ShowReadingWindow;

namespace
{
// The active edit box seen by the last update of the input method state.
CUIWndBase* s_pImeLastActive = nullptr;

HWND ImeMainWnd()
{
    CModuleMng* mng = CModuleMng::GetModuleMng();
    return mng ? mng->GetMainWnd() : nullptr;
}

// The system folder with name appended; false when the folder cannot be had.
bool ImeSystemPath(const char16_t* name, char16_t (&path)[300])
{
    const UINT n = GetSystemDirectoryW(path, 261);
    if (n == 0 || n >= 261) return false;
    size_t at = n;
    for (size_t k = 0; name[k] && at + 1 < sizeof(path) / sizeof(path[0]); ++k) path[at++] = name[k];
    path[at] = 0;
    return true;
}

template <class F>
void BindImeEntry(HMODULE module, const char* name, F& slot)
{
    if (FARPROC p = GetProcAddress(module, name)) slot = reinterpret_cast<F>(p);
}
}  // namespace

void CUICtrlEditBox::InitializeImm()
{
    char16_t path[300] = {};
    if (!ImeSystemPath(u"\\imm32.dll", path)) return;
    if (!s_hDllImm32) s_hDllImm32 = LoadLibraryW(path);
    if (s_hDllImm32)
    {
        BindImeEntry(s_hDllImm32, "ImmGetContext", _ImmGetContext);
        BindImeEntry(s_hDllImm32, "ImmReleaseContext", _ImmReleaseContext);
        BindImeEntry(s_hDllImm32, "ImmAssociateContext", _ImmAssociateContext);
        BindImeEntry(s_hDllImm32, "ImmSetOpenStatus", _ImmSetOpenStatus);
    }
    if (!ImeSystemPath(u"\\version.dll", path)) return;
    if (!s_hDllVer) s_hDllVer = LoadLibraryW(path);
}

void CUICtrlEditBox::UninitializeImm()
{
    if (s_hDllImm32)
    {
        _ImmGetContext = &Dummy_ImmGetContext;
        _ImmReleaseContext = &Dummy_ImmReleaseContext;
        _ImmAssociateContext = &Dummy_ImmAssociateContext;
        _ImmSetOpenStatus = &Dummy_ImmSetOpenStatus;
        FreeLibrary(s_hDllImm32);
        s_hDllImm32 = nullptr;
    }
    if (s_hDllIme)
    {
        _ShowReadingWindow = &Dummy_ShowReadingWindow;
        FreeLibrary(s_hDllIme);
        s_hDllIme = nullptr;
    }
    if (s_hDllVer)
    {
        FreeLibrary(s_hDllVer);
        s_hDllVer = nullptr;
    }
}

long CUICtrlEditBox::StaticOnCreateDevice()
{
    const HWND wnd = ImeMainWnd();
    s_hImcDef = _ImmGetContext(wnd);
    _ImmReleaseContext(wnd, s_hImcDef);
    s_hImcCur = s_hImcDef;
    return 0;
}

void CUICtrlEditBox::StaticUpdateImeState()
{
    const HWND wnd = ImeMainWnd();
    if (HIMC cur = _ImmGetContext(wnd))
        s_hImcCur = cur;
    else if (!s_hImcCur)
        s_hImcCur = s_hImcDef;
    if (s_pEditBox)
    {
        _ImmAssociateContext(wnd, s_hImcCur);
        _ImmSetOpenStatus(s_hImcCur, 1);
        _ShowReadingWindow(s_hImcCur, 1);
    }
    else
        _ImmAssociateContext(wnd, nullptr);
    _ImmReleaseContext(wnd, s_hImcCur);
}

bool CUICtrlEditBox::StaticMsgProc(UINT msg, WPARAM, LPARAM)
{
    const bool changed = (s_pImeLastActive == nullptr) != (s_pEditBox == nullptr);
    if (changed || msg == 28 || msg == 81)
    {
        StaticUpdateImeState();
        s_pImeLastActive = s_pEditBox;
    }
    return false;
}

// --- clipboard ---

void CUICtrlEditBox::SetDataToClipboard()
{
    // A password never leaves the box.
    if (!m_bSelect || m_dwInputType == EDIT_INPUT_PASSWORD) return;
    const CUIEditString text = GetSelectText();
    if (CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng) links->SetCopyString(text);
    if (!OpenClipboard(ImeMainWnd())) return;
    EmptyClipboard();
    const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * 2;
    if (HGLOBAL mem = GlobalAlloc(GMEM_DDESHARE, bytes))
    {
        if (void* p = GlobalLock(mem))
        {
            std::memcpy(p, text.GetString(), bytes);
            GlobalUnlock(mem);
            if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
        }
        else
            GlobalFree(mem);
    }
    CloseClipboard();
}

void CUICtrlEditBox::GetClipboardData()
{
    CUIEditString text;
    if (OpenClipboard(ImeMainWnd()))
    {
        if (IsClipboardFormatAvailable(CF_UNICODETEXT))
            if (HANDLE mem = ::GetClipboardData(CF_UNICODETEXT))
                if (const char16_t* p = static_cast<const char16_t*>(GlobalLock(mem)))
                {
                    // The block's size bounds the text: an unterminated block is not overrun.
                    const size_t units = GlobalSize(mem) / 2;
                    size_t n = 0;
                    while (n < units && p[n]) ++n;
                    text = CUIEditString(p, static_cast<int>(n));
                    GlobalUnlock(mem);
                }
        CloseClipboard();
    }
    if (CUIHyperlinkMng* links = CUIHyperlinkMng::s_pHyperlinkMng) links->ScanfAndCopyHyperlink(text);
    NormalizeMarkup(text);
    ReplaceSelect(text);
    NotifyChange();
}
