#pragma once
// CNUISkillEx: the skill bar: forty icons showing every usable skill, then every listed
// action, with cool-down clocks. Its window is still to come: the icons are kept as the slot
// and panel they show, and the operations are kept, in order, with what they received.

#include <cstdint>

#include "client/common/DlgCallLog.h"
#include "client/hud/NUISkillTab.h"

class CNUISkillEx : public TDlgSingleton<CNUISkillEx>
{
public:
    static constexpr int kIcons = 40;

    CNUISkillEx();
    // Shows or hides the bar; nothing at all unless "g_CustomVersion" is above 5.
    void ShowWindow(int show);
    void RefreshSkillIcons();
    int GetIconSlot(int i) const { return i >= 0 && i < kIcons ? m_nIconSlot[i] : -1; }
    int GetIconPanel(int i) const { return i >= 0 && i < kIcons ? m_nIconPanel[i] : -1; }
    int GetScrollMax() const { return m_nScrollMax; }
    // Clicks on icon i: code 1 picks up, 3 uses.
    void ClickIcon(int i, int code);
    // Double click on icon i: switches an activatable skill.
    void DbClickIcon(int i);

private:
    int32_t m_nIconSlot[kIcons];
    int32_t m_nIconPanel[kIcons];
    CSkillClockState m_Clocks[kIcons];
    int m_nScrollMax = 0;
};
