#pragma once
// CNUISkillTab: the skill tab of the skill window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISkillTab : public TDlgSingleton<CNUISkillTab>
{
public:
    void Refresh() { Record("Refresh"); }
};
