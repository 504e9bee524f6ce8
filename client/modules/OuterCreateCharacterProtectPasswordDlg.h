#pragma once
// COuterCreateCharacterProtectPasswordDlg: the optional protect password of a new character,
// typed twice (edit boxes 17 and 20). OK and skip send the create request. While shown it
// takes the window's messages from the message pool (Tab switches the box).

#include <string>

#include "brelix/MsgPool.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlFrame.h"
#include "ui/core/UIWndDialog.h"

class CCharacterCreate;

class COuterCreateCharacterProtectPasswordDlg : public CUIWndDialog, public ctrlEditBoxEvent, public CMsgHooker
{
public:
    static constexpr int kSkip = 15;
    static constexpr int kOK = 16;
    static constexpr int kPassword = 17;
    static constexpr int kCancel = 18;
    static constexpr int kRepeat = 20;

    explicit COuterCreateCharacterProtectPasswordDlg(CCharacterCreate* owner);

    int Init(const char* layout);
    int IsBuilt() const { return m_nBuilt; }
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void KeyDownReturn() override;
    // A key message while shown: Tab switches the focus. Every message is taken (1).
    int ReceiveMsg(UINT msg, int param1, int param2) override;
    void OnCommand(int id);
    void OnOK();
    void OnCancel();
    void OnSkip();
    void SwitchFocus();
    int GetFocusId() const { return m_nFocus; }
    int IsShown() const { return m_bShown; }

    // A box's text (the dialog's own copy without a layout) and its emptying.
    std::u16string BoxText(int id);
    void SetBoxText(int id, const std::u16string& text);
    void EmptyBoxes();

private:
    CUICtrlEditBox* Box(int id);
    void FocusBox(int id);

    CCharacterCreate* m_pOwner;
    int m_nBuilt = 0;
    CUICtrlFrame m_Frame;
    int m_nFocus = kPassword;
    int m_bShown = 0;
    std::u16string m_strBox[2];
};
