#pragma once
// CNUIBirthdayInput: the birthday form ("BirthdayInput"); it is built but never shown.

#include "client/common/DlgCallLog.h"
#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CNUIBirthdayInput : public TDlgSingleton<CNUIBirthdayInput, CUIWndDialog, EDlgInstance::Latest>,
                          public ctrlEditBoxEvent
{
public:
    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int, int, int, int) override {}
    using CUIWndBase::KeyDown;
    void ShowWindow(int) override {}
    void OnChildClick(int child);
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
};
