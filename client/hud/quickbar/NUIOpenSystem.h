#pragma once
// CNUIOpenSystem: the open-system bar at the top of the screen (layout "NUI_OPEN_SYS") with the
// system menu (child 1), recharge (2) and help (3) buttons.

#include <cstdint>

#include "ui/core/UIWndDialog.h"

class CNUIOpenSystem : public CUIWndDialog
{
public:
    // Loads and places the bar left of the radar; 1 when laid out.
    int InitDialog();
    int IsLaidOut() const { return m_bLaidOut; }
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    void OnChildClick(int child);

private:
    int32_t m_bLaidOut = 0;
};
