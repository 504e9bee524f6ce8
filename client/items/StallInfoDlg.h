#pragma once
// CStallInfoDlg: the stall list. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "system/core/SysMessage.h"

class CStallInfoDlg : public TDlgSingleton<CStallInfoDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void Open() { Record("Open"); }
};

// Tells the server the stall list closed.
inline void SendStallInfoCloseMsg()
{
    SYS_Message(4304, 1, 0xFFFF, 0xFFFF, nullptr, 0);
}
