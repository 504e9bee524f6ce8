#pragma once
// CNUIGameLogo: the game logo of the character-selection screen (layout "WndMainLogo"),
// centred horizontally at y 10.

#include "ui/core/UIWndDialog.h"

class CNUIGameLogo : public CUIWndDialog
{
public:
    // 0 when the layout cannot be loaded.
    int Init();
    int IsInit() const { return m_bInit; }
    void Show(int show)
    {
        m_bShown = show ? 1 : 0;
        ShowWindow(m_bShown);
    }
    int IsShown() const { return m_bShown; }

private:
    int m_bInit = 0;
    int m_bShown = 0;
};
