#pragma once
// CUICtrlCheckBox: a button that toggles a selected state on a left click. It reacts to neither hover nor press and
// sends no button events.

#include "ui/controls/UICtrlButton.h"

class CUICtrlCheckBox : public CUICtrlButton
{
public:
    void MouseOn(LONG, LONG, LONG) override {}
    void MouseOut() override {}
    void MouseDown(DWORD, LONG, LONG) override {}
    void MouseUp(DWORD, LONG, LONG) override {}
    // Toggles on the left button only.
    void Click(DWORD button, LONG x, LONG y) override;

    void SetState(int selected)
    {
        SetButtonState(selected ? UI_BUTTON_NORMAL : UI_BUTTON_PRESSED);
        m_bSelected = selected;
    }
    int IsSelect() const { return m_bSelected; }

    int m_bSelected = 1;
};
