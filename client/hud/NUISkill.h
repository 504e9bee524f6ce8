#pragma once
// CNUISkill: the skill window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISkill : public TDlgSingleton<CNUISkill>
{
public:
    void SelectTab(int tab) { Record("SelectTab", tab); }
    void Show(int show)
    {
        m_bShown = show ? 1 : 0;
        Record("Show", show);
    }
};
