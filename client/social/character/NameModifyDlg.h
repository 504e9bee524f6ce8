#pragma once
// CNameModifyDlg: the modal dialog ("NameModifyDlg") in which a character the server allows
// chooses once where its name is split and sets its second name. It shows only while the
// character-select summary of the current character has a name-modify state below 2.

#include <cstdint>

#include "ui/controls/UICtrlEditBox.h"
#include "ui/controls/UICtrlMessageBox.h"
#include "ui/core/UIWndDialog.h"

class CNameModifyDlg : public CUIWndDialog, public ctrlEditBoxEvent, public ctrlMessageBoxEvent
{
public:
    static constexpr WORD kRequest = 4509;
    static constexpr int kClose = 6, kSecondName = 7, kSplit = 9, kName = 16, kFirst = 17, kRest = 18, kOK = 19,
                         kCancel = 20;
    static constexpr int kSecondNameUnits = 9;
    // Where a character summary keeps the character id and the name-modify state.
    static constexpr int kSummaryID = 97, kSummaryState = 229;

    int Create();
    static int CanModifyName();
    // The name-modify state of the current character's summary; -1 when there is none.
    static int GetSummaryState();

    void MouseOn(LONG, LONG, LONG) override {}
    void Click(DWORD button, LONG x, LONG y) override;
    void ShowWindow(int show) override;
    void ChangeData() override;
    void KeyDownAfter(int key) override;
    void OnMessageBoxOK(CUICtrlMessageBox* box) override;
    void OnMessageBoxCancel(CUICtrlMessageBox* box) override;
    void OnChildClick(int child);

    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
};
