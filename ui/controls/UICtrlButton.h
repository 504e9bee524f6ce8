#pragma once
// CUICtrlButton: a push button with four pictures (normal, pressed, mouse on, disabled). The control's own behaviour
// joins it with its control code; until then it keeps the window base's and draws nothing.

#include "ui/core/UIWndBase.h"

class CUICtrlButton : public CUIWndBase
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
