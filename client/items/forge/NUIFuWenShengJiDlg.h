#pragma once
// CNUIFuWenShengJiDlg: the rune upgrade page ("NUI_FUWENSHENGJI"): the rune (slot 0) and its
// material (slot 1) of item panel 35, the upgrade button (25) and the upgrade limit the server
// grants (label 18).

#include "client/items/forge/NUIFuWenPage.h"

class CNUIFuWenShengJiDlg : public CNUIFuWenPage
{
public:
    static constexpr int kButton = 25;

    CNUIFuWenShengJiDlg();
    ~CNUIFuWenShengJiDlg() override;
    // The one instance (null when none exists).
    static CNUIFuWenShengJiDlg* GetInstance();

    void Render(LONG x, LONG y) override;
    void RefreshLabels() override;
    void SetLevelCap(int grade);
    int GetLevelCap() const { return m_nLevelCap; }
    void OnNotice(int p1, int p2, int p3);
    // The upgrade slot rule for `item` against the slots' current items.
    bool CanPutInSlot(const SPDItem* item);
    void SendUpgrade();

protected:
    int OnCreated() override;
    bool SlotAccepts(int slot, SPDItem* held) override;
    void PageClick(int child, CPlayerData* data, CSoldier* player) override;
    void OnHover() override;
    bool ShowsGemCount() const override { return true; }
    bool QueriesEffectsOnShow() const override { return true; }

private:
    int m_nLevelCap = 0;
    int m_nLastDay = -1;
};
