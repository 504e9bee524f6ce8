#pragma once
// CUIWndBase: the base of every window of the interface.

class CUIWndBase
{
public:
    virtual ~CUIWndBase() = default;
    // Draws the window at its father's screen position (x, y).
    virtual void Render(int x, int y);

    // The message box being shown, if any.
    static CUIWndBase* s_pMessageBox;
};
