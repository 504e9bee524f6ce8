#pragma once
// CUICtrlSpinBar: a number field with a decrease and an increase button. The control's own behaviour joins it with its
// control code; until then it keeps the window base's and draws nothing.

#include "ui/core/UIWndBase.h"

class CUICtrlSpinBar : public CUIWndBase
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
