#pragma once
// CUICtrlListBox: a list of rows with an attached scroll bar, and ctrlListBoxEvent, the
// interface through which a list reports to its owner. The list's own behaviour joins it
// with its control code; until then it draws nothing.

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndBase.h"

class ctrlListBoxEvent
{
public:
    virtual ~ctrlListBoxEvent() = default;
};

class CUICtrlListBox : public CUIWndBase, public ctrlScrollBarEvent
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
    void MouseOut() override {}
};
