#pragma once
// CNUISkillTab: the skill tab of the skill window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISkillTab : public TDlgSingleton<CNUISkillTab>
{
public:
    // Whether the tab holds a skill item that can be used now; the tab's own search joins with
    // its window, until then the value last set.
    int HasUsableSkillItem() const { return m_bUsableSkillItem; }
    void SetUsableSkillItem(int usable) { m_bUsableSkillItem = usable; }
    void Refresh() { Record("Refresh"); }

private:
    int m_bUsableSkillItem = 0;
};
