#include "ui/controls/UICtrlCheckBox.h"

void CUICtrlCheckBox::Click(DWORD button, LONG, LONG)
{
    if (button != 1) return;
    if (m_bSelected)
    {
        SetButtonState(UI_BUTTON_PRESSED);
        m_bSelected = 0;
    }
    else
    {
        SetButtonState(UI_BUTTON_NORMAL);
        m_bSelected = 1;
    }
}
