#pragma once
// CNUISkillEx: the skill bar (layout "NUI_ACTION_EX"): forty icons (children 45..84) showing
// every usable skill, then every listed action, with cool-down clocks; child 41 closes it.
// The icons are also kept as the slot and panel they show.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/hud/quickbar/NUISkillTab.h"
#include "ui/core/UIWndDialog.h"

class CNUISkillEx : public TDlgSingleton<CNUISkillEx, CUIWndDialog>
{
public:
    static constexpr int kIcons = 40;

    CNUISkillEx();
    // Builds the bar once from its layout; 0 when the layout is missing.
    int Create();
    int IsShown() const { return GetWindowLayer() != 0 ? 1 : 0; }
    int GetRefreshCount() const { return m_nRefreshed; }
    // Shows or hides the bar; nothing at all unless "g_CustomVersion" is above 5.
    void ShowWindow(int show) override;
    void Click(DWORD button, LONG x, LONG y) override;
    void DbClick(DWORD button, LONG x, LONG y) override;
    void RefreshSkillIcons();
    int GetIconSlot(int i) const { return i >= 0 && i < kIcons ? m_nIconSlot[i] : -1; }
    int GetIconPanel(int i) const { return i >= 0 && i < kIcons ? m_nIconPanel[i] : -1; }
    int GetScrollMax() const { return m_nScrollMax; }
    // Clicks on icon i: code 1 picks up, 3 uses.
    void ClickIcon(int i, int code);
    // Double click on icon i: switches an activatable skill.
    void DbClickIcon(int i);

private:
    int m_nRefreshed = 0;
    int32_t m_bBuilt = 0;
    int32_t m_nIconSlot[kIcons];
    int32_t m_nIconPanel[kIcons];
    CSkillClockState m_Clocks[kIcons];
    int m_nScrollMax = 0;
};
