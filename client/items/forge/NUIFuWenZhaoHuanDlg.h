#pragma once
// CNUIFuWenZhaoHuanDlg: the rune summon page ("NUI_FUWENZHAOHUAN"): three runes of item panel
// 36, the summon button (28) and the summon limit the server grants (label 20).

#include "client/items/forge/NUIFuWenPage.h"

class CNUIFuWenZhaoHuanDlg : public CNUIFuWenPage
{
public:
    static constexpr int kButton = 28;

    CNUIFuWenZhaoHuanDlg();
    ~CNUIFuWenZhaoHuanDlg() override;
    // The one instance (null when none exists).
    static CNUIFuWenZhaoHuanDlg* GetInstance();

    void RefreshLabels() override;
    void SetSummonCap(int grade);
    int GetSummonCap() const { return m_nSummonCap; }
    void OnNotice(int p1, int p2, int p3);
    void SendSummon();

protected:
    int OnCreated() override;
    bool EarlyClick(int child) override;
    void PageClick(int child, CPlayerData* data, CSoldier* player) override;
    void OnHover() override;
    bool ShowsGemCount() const override { return true; }

private:
    int m_nSummonCap = -1;
    int m_nLastDay = -1;
};
