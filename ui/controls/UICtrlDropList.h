#pragma once
// CUICtrlDropList: a field that opens a list to choose from. Its own behaviour joins it with
// its control code; until then it draws nothing.

#include "ui/controls/UICtrlListBox.h"
#include "ui/core/UIWndBase.h"

class CUICtrlDropList : public CUIWndBase, public ctrlListBoxEvent
{
public:
    int InitCtrl(void*, DWORD width, DWORD height) override
    {
        RegistryWindow();
        SetWindowSize(width, height);
        return 1;
    }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override { UnRegistryWindow(); }
};
