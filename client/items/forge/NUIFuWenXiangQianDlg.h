#pragma once
// CNUIFuWenXiangQianDlg: the rune inlay page ("NUI_FUWENXIANGQIAN"): 18 rune slots of item
// panel 34 and the summary label (15). Runes are placed from player level 200 and leave a
// slot only below profession level 200.

#include "client/items/forge/NUIFuWenPage.h"

class CNUIFuWenXiangQianDlg : public CNUIFuWenPage
{
public:
    static constexpr int kSlots = 18;

    CNUIFuWenXiangQianDlg();
    ~CNUIFuWenXiangQianDlg() override;
    // The one instance (null when none exists).
    static CNUIFuWenXiangQianDlg* GetInstance();

    void RefreshLabels() override;
    void OnNotice(int p1, int p2, int p3);

protected:
    int OnCreated() override;
    void PageClick(int child, CPlayerData* data, CSoldier* player) override;
};
