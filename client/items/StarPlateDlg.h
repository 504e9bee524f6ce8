#pragma once
// CStarPlateDlg: the star plate window. Its own window is still to come: each operation here keeps
// what it receives, in order, and the shown flag.

#include "client/common/DlgCallLog.h"

class CStarPlateDlg : public TDlgSingleton<CStarPlateDlg>
{
public:
    int InitDialog() { return RecordStep("InitDialog"); }
    void ShowStarSoulUpgradeResult(int p1, int p2, int p3, const void* data, int length)
    {
        Record("ShowStarSoulUpgradeResult", p1, p2, p3, data, length);
    }
    void UpdateSlot(int panel, int x, int y) { Record("UpdateSlot", panel, x, y); }
};
