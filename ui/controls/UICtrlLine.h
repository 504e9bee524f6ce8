#pragma once
// CUICtrlLine: a horizontal or vertical bar of a head, a body and a tail. The control's own behaviour joins it with its
// control code; until then it keeps the window base's and draws nothing.

#include "ui/core/UIWndBase.h"

class CUICtrlLine : public CUIWndBase
{
public:
    CUICtrlLine()
    {
        m_dwHandle = 0;
        m_bActive = 0;
    }
    int InitCtrl(void*, DWORD width, DWORD height) override
    {
        SetWindowSize(width, height);
        return 1;
    }
    void Render(LONG, LONG) override {}
    void DestroyWindow() override { UnRegistryWindow(); }
};
