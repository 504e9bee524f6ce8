#pragma once
// CNUIBirthdayInput: the birthday form ("BirthdayInput"); it is built but never shown.

#include "ui/controls/UICtrlEditBox.h"
#include "ui/core/UIWndDialog.h"

class CNUIBirthdayInput : public CUIWndDialog, public ctrlEditBoxEvent
{
public:
    CNUIBirthdayInput();
    ~CNUIBirthdayInput() override;
    static CNUIBirthdayInput* GetInstance() { return s_pInstance; }

    int Create();
    void Click(DWORD button, LONG x, LONG y) override;
    void KeyDown(int, int, int, int) override {}
    using CUIWndBase::KeyDown;
    void ShowWindow(int) override {}
    void OnChildClick(int child);
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }

private:
    static CNUIBirthdayInput* s_pInstance;
};
