#pragma once
// CNUIFuWenShengJiDlg: the rune upgrade page. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CNUIFuWenShengJiDlg : public TDlgSingleton<CNUIFuWenShengJiDlg>
{
public:
    void SetLevelCap(int grade) { Record("SetLevelCap", grade); }
    void OnNotice(int p1, int p2, int p3) { Record("OnNotice", p1, p2, p3); }
    void RefreshSlot(int x, int y) { Record("RefreshSlot", x, y); }
};
