#pragma once
// CSpouseTab: the spouse tab of the character window. Its own window is still to come: each operation here keeps what
// it receives, in order, and the shown flag.

#include <cstdint>

#include "client/common/DlgCallLog.h"

class CSpouseTab : public TDlgSingleton<CSpouseTab>
{
public:
    void SetSpouseInfo(uint32_t id, const char16_t* name, uint32_t value) { Record("SetSpouseInfo", id, name, value); }
    void SetMarriageState(int state) { Record("SetMarriageState", state); }
};
