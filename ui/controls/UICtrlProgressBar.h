#pragma once
// CUICtrlProgressBar: a stretched line whose length follows a position in a range. The control's own behaviour joins it
// with its control code; until then it keeps the window base's and draws nothing.

#include "ui/controls/UICtrlLine.h"

class CUICtrlProgressBar : public CUICtrlLine
{
public:
    CUICtrlProgressBar()
    {
        m_dwHandle = 0;
        m_bActive = 0;
    }
};
