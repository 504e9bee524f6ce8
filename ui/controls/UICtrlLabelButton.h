#pragma once
// CUICtrlLabelButton: a button with a second set of pictures drawn centred over it. The control's own behaviour joins
// it with its control code; until then it keeps the window base's and draws nothing.

#include "ui/controls/UICtrlButton.h"

class CUICtrlLabelButton : public CUICtrlButton
{
public:
};
