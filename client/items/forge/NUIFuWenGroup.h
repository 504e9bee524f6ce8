#pragma once
// CNUIFuWenGroup: the three rune pages (inlay, upgrade, summon), shown one at a time in the
// same place, and which of them is open.

#include "client/items/forge/NUIFuWenShengJiDlg.h"
#include "client/items/forge/NUIFuWenXiangQianDlg.h"
#include "client/items/forge/NUIFuWenZhaoHuanDlg.h"

class CNUIFuWenGroup
{
public:
    CNUIFuWenGroup();
    ~CNUIFuWenGroup();
    CNUIFuWenGroup(const CNUIFuWenGroup&) = delete;
    CNUIFuWenGroup& operator=(const CNUIFuWenGroup&) = delete;
    // The one instance (null when none exists).
    static CNUIFuWenGroup* GetInstance();

    // Builds the three pages in order; 1 when all were built.
    int Create();
    void Open(int show);
    void SwitchPage(int page);
    int IsOpen() const { return m_bOpen; }
    void SetOpen(int open) { m_bOpen = open; }
    int GetPage() const { return m_nPage; }
    CNUIFuWenPage* GetPageDlg(int page);

    CNUIFuWenXiangQianDlg m_Inlay;
    CNUIFuWenShengJiDlg m_Upgrade;
    CNUIFuWenZhaoHuanDlg m_Summon;

private:
    int m_bOpen = 0;
    int m_nPage = 0;
};
