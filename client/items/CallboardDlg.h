#pragma once
// CCallboardDlg: the bulletin board. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CCallboardDlg : public TDlgSingleton<CCallboardDlg>
{
public:
    void ResetList(int count) { Record("ResetList", count); }
    void ShowOnFirstTab(int tab) { Record("ShowOnFirstTab", tab); }
    void UpdateBulletin(int index, const void* data) { Record("UpdateBulletin", index, data); }
    void AppendBulletinInfo(int id, const void* data) { Record("AppendBulletinInfo", id, data); }
};
