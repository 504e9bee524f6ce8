#pragma once
// CUICtrlRadioButton: a check box in a group of which one is selected. The control's own behaviour joins it with its
// control code; until then it keeps the window base's and draws nothing.

#include "ui/controls/UICtrlCheckBox.h"

class CUICtrlRadioButton : public CUICtrlCheckBox
{
public:
};
