#include <gtest/gtest.h>

#include "objects/playerdata/PlayerData.h"

namespace
{
SPDItem* AddCounted(CPlayerData& data, int kind, DWORD excelID, int panel, int x, int contain)
{
    static int kvid = 500;
    SPDItem item;
    item.m_nType = kind;
    item.m_nTrueItemType = 1;
    item.m_dwExcelID = excelID;
    item.m_nKVID = ++kvid;
    item.m_nContain = contain;
    item.m_CurPos.nPanel = panel;
    item.m_CurPos.byX = static_cast<uint8_t>(x);
    item.m_ServerPos = item.m_CurPos;
    EXPECT_EQ(data.InsertItem(&item), S_OK);
    return data.GetPDItem(panel, x, 0);
}

TEST(PlayerDataMove, CountsOverTheBagPagesReachTheQuickBars)
{
    CPlayerData data;
    AddCounted(data, 1, 7001, 1, 0, 5);
    AddCounted(data, 1, 7001, 1, 1, 2);
    AddCounted(data, 1, 7001, 18, 0, 4);
    AddCounted(data, 7, 7001, 32, 3, 6);  // a ghost item: 1 in the count, 5 ghosts
    AddCounted(data, 1, 7001, 3, 0, 50);  // equipment is not counted
    AddCounted(data, 1, 7002, 16, 0, 9);
    SPDItem* cut = AddCounted(data, 42, 7001, 6, 2, 0);
    SPDItem* otherCut = AddCounted(data, 42, 7002, 7, 0, 0);
    ASSERT_NE(cut, nullptr);
    ASSERT_NE(otherCut, nullptr);
    otherCut->SetCurNum(77);

    EXPECT_EQ(data.CountItemNum(7001), 12);
    EXPECT_EQ(cut->GetCurNum(), 12u);
    EXPECT_EQ(cut->GetGhostNumb(), 5u);
    EXPECT_EQ(otherCut->GetCurNum(), 77u);
    EXPECT_EQ(data.GetCountByID(7001), 7);
    EXPECT_EQ(data.GetCountByID(7002), 0);

    SPDItem found;
    // The search leaves the shared panel list a caller is walking as it was.
    const CPointerArray* shared = data.GetConstPDItemPanel(1);
    ASSERT_EQ(shared->GetNumber(), 2u);
    EXPECT_EQ(data.GetItemPanelByExcelId(7002, found), 16);
    EXPECT_EQ(shared->GetNumber(), 2u);
    EXPECT_EQ(found.GetContain(), 9);
    EXPECT_EQ(data.GetItemPanelByExcelId(7003, found), -1);

    // Counting again after a stack is gone.
    data.DeleteItem(data.GetPDItem(18, 0, 0));
    EXPECT_EQ(data.CountItemNum(7001), 8);
    EXPECT_EQ(cut->GetCurNum(), 8u);
}
}  // namespace
