#pragma once
// CUICtrlPic: a picture control, a label that shows pictures. It is never registered and
// takes no input. Its own behaviour joins it with its control code; until then it draws
// nothing.

#include "ui/controls/UICtrlLabel.h"

class CUICtrlPic : public CUICtrlLabel
{
public:
    CUICtrlPic()
    {
        m_dwHandle = 0;
        m_bActive = 0;
    }
    int InitCtrl(void*, DWORD width, DWORD height) override
    {
        SetWindowSize(width, height);
        return 1;
    }
};
