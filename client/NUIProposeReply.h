#pragma once
// CNUIProposeReply: the marriage proposal answer window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

class CNUIProposeReply : public TDlgSingleton<CNUIProposeReply>
{
public:
    int Create() { return RecordStep("Create"); }
    void AddProposal(DWORD id, const char16_t* name, DWORD value) { Record("AddProposal", id, name, value); }
    void ShowProposal(DWORD id) { Record("ShowProposal", id); }
};
