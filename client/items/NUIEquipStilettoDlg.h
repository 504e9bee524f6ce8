#pragma once
// CNUIEquipStilettoDlg: the equipment socket window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "win32/types.h"

class CNUIEquipStilettoDlg : public TDlgSingleton<CNUIEquipStilettoDlg>
{
public:
    void OnNotice(int p1, int p2, int p3) { Record("OnNotice", p1, p2, p3); }
    void RefreshSlots(int x, int y) { Record("RefreshSlots", x, y); }
    // Whether the id is in the socket page's gem list.
    int IsGemListed(DWORD) const { return 0; }
};
