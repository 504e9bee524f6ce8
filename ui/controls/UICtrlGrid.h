#pragma once
// CUICtrlGrid: a grid of item cells with an attached scroll bar. Its own behaviour joins it
// with its control code; until then it draws nothing.

#include "ui/controls/UICtrlScrollBar.h"
#include "ui/core/UIWndBase.h"

class CUICtrlGrid : public CUIWndBase, public ctrlScrollBarEvent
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
