#pragma once
// CNUISkillEx: the extended skill window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUISkillEx : public TDlgSingleton<CNUISkillEx>
{
public:
    void RefreshSkillIcons() { Record("RefreshSkillIcons"); }
};
