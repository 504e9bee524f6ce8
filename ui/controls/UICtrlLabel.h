#pragma once
// CUICtrlLabel: a text label, one line or several; an attached scroll bar reports to it.
// The label's own behaviour joins it with its control code; until then it draws nothing.

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndBase.h"

class CUICtrlLabel : public CUIWndBase, public ctrlScrollBarEvent
{
public:
    int InitCtrl(void*, DWORD width, DWORD height) override
    {
        RegistryWindow();
        SetWindowSize(width, height);
        return 1;
    }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override {}
    void MouseOut() override {}
};
