#pragma once
// The attribute window CNUIAttribute and its bodyguard dialogs: CHousecarlDlg (the items) and
// CNUIHCEducate (the bodyguard's education). Their own windows are still to come: each
// operation here keeps what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CHousecarlDlg : public TDlgSingleton<CHousecarlDlg>
{
public:
    void RefreshItemSlot(int x, int y) { Record("RefreshItemSlot", x, y); }
    void OnHirelingNotice(int x, int y) { Record("OnHirelingNotice", x, y); }
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
    {
        Record("OnNotice", id, p1, p2, p3, data, length);
    }
};

class CNUIHCEducate : public TDlgSingleton<CNUIHCEducate>
{
public:
    void OnNotice(int id, int p1, int p2, int p3, const void* data, int length)
    {
        Record("OnNotice", id, p1, p2, p3, data, length);
    }
    void RefreshItemSlot(int x, int y) { Record("RefreshItemSlot", x, y); }
};

// A change of the bodyguard's item cell; nothing without the bodyguard dialog.
inline void OnHirelingNotice(int x, int y)
{
    if (CHousecarlDlg* dlg = CHousecarlDlg::GetInstance()) dlg->OnHirelingNotice(x, y);
}

// The attribute window (tabs 0 state, 1 attribute, 2 spouse).
class CNUIAttribute : public TDlgSingleton<CNUIAttribute>
{
public:
    void SelectTab(int tab) { Record("SelectTab", tab); }
    void Show(int show)
    {
        m_bShown = show ? 1 : 0;
        Record("Show", show);
    }
};
