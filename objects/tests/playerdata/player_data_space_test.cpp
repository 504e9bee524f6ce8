#include <gtest/gtest.h>

#include <string>

#include "objects/playerdata/PlayerData.h"
#include "rules/data/schemas/ItemTables.h"
#include "system/tests/core/test_module_mng.h"
#include "testing/base/table_load.h"

namespace
{
constexpr int kSpaceCols = 40;

// Drugs: 410030 stacks to 10 in 1 x 1 cells; 410031 one a cell, 2 x 2; 410032 stacks to 10
// and belongs in the special bag; 410033 is always pickable.
std::string SpaceMedicRows()
{
    return kvtest::TableRow(kSpaceCols, {{1, "410030"}, {20, "0"}, {21, "0"}, {27, "0"}, {33, "10"}}) +
           kvtest::TableRow(kSpaceCols, {{1, "410031"}, {20, "5"}, {21, "0"}, {27, "1"}, {33, "1"}}) +
           kvtest::TableRow(kSpaceCols, {{1, "410032"}, {20, "0"}, {21, "3"}, {27, "0"}, {33, "10"}}) +
           kvtest::TableRow(kSpaceCols, {{1, "410033"}, {20, "0"}, {27, "1"}, {34, "1"}});
}

class PlayerDataSpaceTest : public ::testing::Test
{
protected:
    ~PlayerDataSpaceTest() override { systest::DrainSysMsgQueue(); }

    void Stack(DWORD excelID, int panel, int x, int y, int contain)
    {
        SPDItem item;
        item.m_nType = 1;
        item.m_nTrueItemType = 1;
        item.m_dwExcelID = excelID;
        item.m_nKVID = ++m_kvid;
        item.m_nContain = contain;
        item.m_CurPos.nPanel = panel;
        item.m_CurPos.byX = static_cast<uint8_t>(x);
        item.m_CurPos.byY = static_cast<uint8_t>(y);
        item.m_ServerPos = item.m_CurPos;
        ASSERT_EQ(m_data.InsertItem(&item), S_OK);
    }

    kvtest::ScopedTableLoad<CItemAttribTable> m_medic{g_MedicTable, SpaceMedicRows()};
    CPlayerData m_data;
    int m_kvid = 900;
};
}  // namespace

TEST_F(PlayerDataSpaceTest, CapacityCountsStackRoomAndFreeFootprintsOfThePagesInHand)
{
    m_data.SetNumBagInHand(2);
    Stack(410030, 1, 0, 0, 7);
    // Page 1: 3 more on the stack and 59 free cells of 10; page 16: 60 cells of 10.
    EXPECT_EQ(m_data.CanPutItemNum(410030), 3 + 590 + 600);
    EXPECT_EQ(m_data.CanPutItemNum(0xFFFFFFFFu), 0);

    // 2 x 2 footprints are laid top row first: three rows of five on an empty page; the stack
    // at (0, 0) costs the first one on page 1.
    EXPECT_EQ(m_data.ComputeNumPosInBag(16, 410031, 0, 1), 15u);
    EXPECT_EQ(m_data.ComputeNumPosInBag(1, 410031, 0, 1), 14u);
    EXPECT_EQ(m_data.CanPutItemNum(410031), 29);

    // The special bag alone.
    Stack(410032, 2, 9, 5, 4);
    EXPECT_EQ(m_data.CanPutItemNum(410032), 6 + 590);

    // Pages beyond the bags in hand do not count.
    m_data.SetNumBagInHand(1);
    EXPECT_EQ(m_data.CanPutItemNum(410031), 14);
}

TEST_F(PlayerDataSpaceTest, PickUpAndFitChecks)
{
    m_data.SetNumBagInHand(1);
    Stack(410030, 1, 0, 0, 7);
    // A whole page does not fit beside the stack; the rows below it do.
    EXPECT_EQ(m_data.ComputeCanPutPDItemInPanel(1, 10, 6), 0);
    EXPECT_EQ(m_data.ComputeCanPutPDItemInPanel(1, 10, 5), 1);
    EXPECT_EQ(m_data.ComputeCanPutPDItemInPanel(1, 11, 1), 0);
    EXPECT_EQ(m_data.ComputeCanPutPDItemInPanelEx(10, 6), 0);
    EXPECT_EQ(m_data.ComputeCanPutPDItemInPanel(16, 10, 6), 1);

    // The stack with room takes one more whatever the free space.
    EXPECT_EQ(m_data.ComputeCanPickUpPDItem(1, 410030, 10, 6), 1);
    EXPECT_EQ(m_data.ComputeCanPickUpPDItem(1, 410031, 10, 6), 0);
    EXPECT_EQ(m_data.ComputeCanPickUpPDItem(1, 410033, 10, 6), 1);
    EXPECT_EQ(m_data.IsCanPickUpPDItem(410031, 0, 10, 6), 0);
    m_data.SetNumBagInHand(2);
    EXPECT_EQ(m_data.IsCanPickUpPDItem(410031, 0, 10, 6), 1);
    EXPECT_EQ(m_data.ComputeCanPutPDItemInPanelEx(10, 6), 1);
    // The special bag is tried alone.
    Stack(410032, 2, 0, 0, 10);
    EXPECT_EQ(m_data.IsCanPickUpPDItem(410031, 1, 10, 6), 0);
    EXPECT_EQ(m_data.IsCanPickUpPDItem(410031, 1, 9, 6), 1);
}
