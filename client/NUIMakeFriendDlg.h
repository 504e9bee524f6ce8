#pragma once
// CNUIMakeFriendDlg: the friend list window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIMakeFriendDlg : public TDlgSingleton<CNUIMakeFriendDlg>
{
public:
    void OnNotice(int id, int p1, int p2, int p3, const void* data) { Record("OnNotice", id, p1, p2, p3, data); }
    void OnFriendUpdate(int x, int y) { Record("OnFriendUpdate", x, y); }
    void ResetData() { Record("ResetData"); }
    // The number of friends in the list.
    int GetFriendCount() const { return m_nFriendCount; }
    void SetFriendCount(int count) { m_nFriendCount = count; }

private:
    int m_nFriendCount = 0;
};
