#pragma once
// CUICtrlCheckBox: a button that toggles a selected state on a left click. The control's own behaviour joins it with
// its control code; until then it keeps the window base's and draws nothing.

#include "ui/controls/UICtrlButton.h"

class CUICtrlCheckBox : public CUICtrlButton
{
public:
    int m_bSelected = 1;
};
