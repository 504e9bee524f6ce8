#pragma once
// CDialog: a dialog made from a template, modal or modeless, with data exchange and a
// command table.
//
// A dialog is a top-level window of the window layer and its controls are child windows of
// it, made from the template. DoModal runs OnInitDialog, then either shows the window and runs
// its messages until EndDialog, or, without a display (plat::IsHeadlessVideo, or neither
// DISPLAY nor WAYLAND_DISPLAY set), keeps it hidden and hands the dialog to the test script
// (win32dlg/DialogScript.h), ending as IDCANCEL when the script returns without EndDialog (at
// once when no script is set). The focus the dialog found comes back when it ends.

#include <functional>
#include <vector>

#include "mfc/Dc.h"
#include "mfc/Wnd.h"

class CDataExchange;
class CDialog;

// One row of a dialog's command table.
struct DialogCommand
{
    UINT message;  // WM_COMMAND or WM_SYSCOMMAND
    UINT code;     // WM_COMMAND: the notification code
    UINT firstId;  // WM_COMMAND: the id range; WM_SYSCOMMAND rows take every command
    UINT lastId;
    std::function<void(CDialog&, UINT id, LPARAM lParam)> handler;
};
using DialogCommandTable = std::vector<DialogCommand>;

// Command table rows: a button click of one id, of an id range (the handler gets the id),
// another notification of one id, and the system commands.
template <class D>
DialogCommand CommandEntry(UINT id, void (D::*fn)())
{
    return {WM_COMMAND, BN_CLICKED, id, id, [fn](CDialog& d, UINT, LPARAM) { (static_cast<D&>(d).*fn)(); }};
}
template <class D>
DialogCommand CommandRangeEntry(UINT first, UINT last, void (D::*fn)(UINT))
{
    return {WM_COMMAND, BN_CLICKED, first, last, [fn](CDialog& d, UINT id, LPARAM) { (static_cast<D&>(d).*fn)(id); }};
}
template <class D>
DialogCommand NotifyEntry(UINT code, UINT id, void (D::*fn)())
{
    return {WM_COMMAND, code, id, id, [fn](CDialog& d, UINT, LPARAM) { (static_cast<D&>(d).*fn)(); }};
}
template <class D>
DialogCommand SysCommandEntry(void (D::*fn)(UINT, LPARAM))
{
    return {WM_SYSCOMMAND, 0, 0, 0xFFFFFFFFu,
            [fn](CDialog& d, UINT id, LPARAM lParam) { (static_cast<D&>(d).*fn)(id, lParam); }};
}

class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    static const CRuntimeClass* GetThisClass();
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }

    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the template is missing or the
    // window cannot be made.
    virtual INT_PTR DoModal();
    // Makes the dialog without running it (OnInitDialog runs); FALSE when the template is
    // missing or the dialog exists.
    using CWnd::Create;
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL DestroyWindow() override;
    void EndDialog(int result);

    UINT GetTemplateId() const { return m_templateId; }
    // True once EndDialog ran (until the dialog is made again).
    bool IsEnded() const { return m_ended; }

    // Saves the controls into the members (TRUE) or loads them (FALSE).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Handlers, public for the layer: WM_COMMAND by the table, then OK and Cancel; a system
    // command by the table, else OnSysCommand.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DispatchSysCommand(UINT id, LPARAM lParam);
    // WM_SYSCOMMAND by DispatchSysCommand, WM_CLOSE cancels, keys as PressDlgKey.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    // The dialog's face.
    void OnPaint() override;
    virtual void DoDataExchange(CDataExchange* dx);
    virtual const DialogCommandTable& GetCommandTable() const;

private:
    bool Build();
    void Teardown();
    INT_PTR RunHeadless();

    UINT m_templateId;
    CWnd* m_pParentWnd;
    bool m_ended = false;
    int m_result = IDCANCEL;
};

// The common-controls start: always TRUE.
struct INITCOMMONCONTROLSEX
{
    DWORD dwSize;
    DWORD dwICC;
};
inline constexpr DWORD ICC_WIN95_CLASSES = 0x000000FFu;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);
