#pragma once
// COuterSelPasswordConfirmDlg: the protect password asked before a protected character is
// deleted ("OuterSelConfirmPassword"). Empty and focused on show with the soft keyboard; OK
// or Enter sends the delete.

#include <string>

#include "ui/core/UIWndDialog.h"

class CShellMainDlg;
class CUICtrlEditBox;

class COuterSelPasswordConfirmDlg : public CUIWndDialog
{
public:
    static constexpr int kOK = 22;
    static constexpr int kCancel = 10;
    static constexpr int kEdit = 23;

    explicit COuterSelPasswordConfirmDlg(CShellMainDlg* owner) : m_pOwner(owner) {}

    int Init();
    void Click(DWORD button, LONG x, LONG y) override;
    void OnCommand(int id);
    void Show(int show);
    int IsShown() const { return m_bShown; }
    // Every message while shown (1); 0 when hidden. Enter sends the delete.
    int OnKeyMsg(UINT msg, int param1, int param2);
    // What was typed (edit box 23).
    std::u16string GetPassword();
    // The typed text while the dialog has no layout (no edit box).
    void SetTypedForTest(const std::u16string& text) { m_strTyped = text; }

private:
    void Finish(int send);
    // Edit box 23 when the layout has one.
    CUICtrlEditBox* EditBox();

    CShellMainDlg* m_pOwner;
    int m_nBuilt = 0;
    int m_bShown = 0;
    std::u16string m_strTyped;
};
