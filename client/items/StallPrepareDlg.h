#pragma once
// CStallPrepareDlg: the stall setup window. Its own window is still to come: each operation
// here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"
#include "client/items/StallRestoreDlg.h"
#include "system/command/GameCommand.h"
#include "win32/types.h"

class CStallPrepareDlg : public TDlgSingleton<CStallPrepareDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void ClealLogicData() { Record("ClealLogicData"); }
    // The embedded stall-restore dialog (null when none exists).
    CStallRestoreDlg* GetStallRestoreDlg() const { return CStallRestoreDlg::GetInstance(); }
    void RefreshCell(int x, int y) { Record("RefreshCell", x, y); }
    void Open(float time, DWORD value)
    {
        m_bShown = 1;
        Record("Open", time, value);
    }
    void Close()
    {
        m_bShown = 0;
        Record("Close");
    }
    void ClearItems() { Record("ClearItems"); }
    // A stall place the player clicked: the stall command (its id and stall index are kept).
    void RequestOpenStall(SDefaultCommand cmd) { Record("RequestOpenStall", cmd.m_dwCmdID, cmd.m_dwParam[0]); }
    void OnStallOpened() { Record("OnStallOpened"); }
    void OnStallClosed() { Record("OnStallClosed"); }
    void SetState(float value) { Record("SetState", value); }
    void RemoveItemPrice(DWORD itemID) { Record("RemoveItemPrice", itemID); }
    // The item waiting for its price goes back onto the mouse.
    void TakeBackPendingItem() { Record("TakeBackPendingItem"); }
    // Stores the count and rewrites the count caption.
    void SetNumberText(int n)
    {
        m_nCount = n;
        SetCountCaption();
    }
    void SetCountCaption() { Record("SetCountCaption", m_nCount); }
    int GetCount() const { return m_nCount; }

private:
    int m_nCount = 0;
};
