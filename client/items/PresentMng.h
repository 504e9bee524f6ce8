#pragma once
// CPresentMng: the gift manager (may be null). Its own window is still to come: each operation here keeps what it
// receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

class CPresentMng : public TDlgSingleton<CPresentMng>
{
public:
    void AskAcceptGift(DWORD id) { Record("AskAcceptGift", id); }
};
