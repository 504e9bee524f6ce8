#pragma once
// CNUIHireling: the hireling control bar. Its own window is still to come: each operation here
// keeps what it receives, in order, the shown flag and whether the player has a hireling.

#include "client/common/DlgCallLog.h"

class CNUIHireling : public TDlgSingleton<CNUIHireling>
{
public:
    void Create() { Record("Create"); }
    void ClearData() { Record("ClearData"); }
    void RefreshPotionSlots() { Record("RefreshPotionSlots"); }
    void ClearCellHighlight(int picture) { Record("ClearCellHighlight", picture); }
    void OnHirelingNotice(int x, int y) { Record("OnHirelingNotice", x, y); }
    // Set while a hireling exists; the standing HUD shows the window then.
    int HasHireling() const { return m_bHasHireling; }
    void SetHasHireling(int has) { m_bHasHireling = has ? 1 : 0; }

    int m_nMode = 0;

private:
    int m_bHasHireling = 0;
};

// A change of a bodyguard-panel cell; nothing without the bar.
inline void OnHirelingNotice(int x, int y)
{
    if (CNUIHireling* bar = CNUIHireling::GetInstance()) bar->OnHirelingNotice(x, y);
}
