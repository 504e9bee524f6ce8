#pragma once
// CNUISkill: the skill window: the skill tab and the action tab at one spot, one of them shown
// while the window is open, with player-data panel 4 or 57 opened for it. The tabs are the
// one skill tab and the one action tab of the run. The operations are kept, in order, with
// what they received.

#include "client/common/DlgCallLog.h"

class CNUIFaceTab;

class CNUISkill : public TDlgSingleton<CNUISkill>
{
public:
    // Builds the skill tab, then the action tab; 1 when both are built.
    int Create();
    // Opens or closes the whole window.
    void Show(int show);
    // 1 selects the action tab, any other value the skill tab.
    void SelectTab(int tab);
    // Child 0 of either tab: closes the window.
    void CloseFromInside();
    // The tab key of either tab: the other tab.
    void SwitchTabByKey() { SelectTab(m_bSkillTabCurrent ? 1 : 0); }
    int IsSkillTabCurrent() const { return m_bSkillTabCurrent; }
    // The action tab (the one of the run), null when there is none.
    CNUIFaceTab* GetFaceTab() const;

private:
    int m_bSkillTabCurrent = 1;
};
