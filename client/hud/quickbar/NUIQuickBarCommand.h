#pragma once
// CNUIQuickBarCommand: the command bar above the right end of the quick bar (layout
// "NUI_QUICKBAR_COMMAND"): lie down and stand up (4, 5), mount and dismount (6, 7), the weapon
// set (8, 9), run (10, 11), the pick-a-player buttons (2 trade, 3 team, 1 friend) and the
// buttons of further dialogs. Its clicks go to the quick bar's command operations.

#include <cstdint>

#include "ui/core/UIWndDialog.h"

class CNUIQuickBar;

class CNUIQuickBarCommand : public CUIWndDialog
{
public:
    explicit CNUIQuickBarCommand(CNUIQuickBar* owner) : m_pOwner(owner) {}
    // Loads the layout and disables children 10 and 11; 1 when laid out.
    int InitDialog();
    int IsLaidOut() const { return m_bLaidOut; }
    void ShowWindow(int show) override;
    void Render(LONG x, LONG y) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override { Click(button, x, y); }
    // The button child of the layout, null when it is missing or not a button.
    CUIWndBase* GetCommandChild(int child) const;

private:
    CNUIQuickBar* m_pOwner;
    int32_t m_bLaidOut = 0;
    int32_t m_nWeaponSet = -1;
};
