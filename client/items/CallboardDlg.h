#pragma once
// CCallboardDlg: the bulletin board. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "system/core/SysMessage.h"

class CCallboardDlg : public TDlgSingleton<CCallboardDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void ResetList(int count) { Record("ResetList", count); }
    void ShowOnFirstTab(int show)
    {
        m_bShown = show ? 1 : 0;
        Record("ShowOnFirstTab", show);
    }
    // Whether the board is shown (the reward-task window joins later).
    int IsActive() const { return IsShown(); }
    void UpdateBulletin(int index, const void* data) { Record("UpdateBulletin", index, data); }
    void AppendBulletinInfo(int id, const void* data) { Record("AppendBulletinInfo", id, data); }
};

// Tells the server the callboard closed.
inline void SendCallboardCloseMsg()
{
    SYS_Message(4317, 3, 0xFFFF, 0xFFFF, nullptr, 0);
}
