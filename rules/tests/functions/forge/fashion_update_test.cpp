// The upgrade of a worn piece by position: silent stops, the results of pack 13252, and the
// stone spent only for a new piece that has its place.
#include <gtest/gtest.h>

#include <vector>

#include "forge_world.h"
#include "rules/functions/forge/KVFunc_FashionUpdate.h"
#include "rules/functions/player/KVFunc_Role.h"

namespace
{
using kvtest::ForgeItemRow;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

constexpr int kFashionOld = 30001;
constexpr int kFashionNew = 30003;
constexpr int kFashionStone = 440050;

class FashionUpdateTest : public kvtest::ForgeWorld
{
public:
    FashionUpdateTest() { gFormulaParaSet.FashionUpItemID = kFashionStone; }

    ScopedTableLoad<CItemAttribTable> m_equips{g_EquipTable, ForgeItemRow(kFashionOld) + ForgeItemRow(kFashionNew)};
    ScopedTableLoad<CEquipupdateTable> m_groups{g_EquipupdateTable, TableRow(7, {{0, "1"}, {1, "9"}, {2, "30100"}})};
    ScopedTableLoad<CRingSuitUpTable> m_pairs{g_RingSuitUpTable, TableRow(3, {{0, "1"}, {1, "30001"}, {2, "30003"}})};
};

TEST_F(FashionUpdateTest, SilentStopsAndResults)
{
    UpdateFashionByPos(nullptr, 2, 1);
    UpdateFashionByPos(m_player, 4, 1);
    UpdateFashionByPos(m_player, 9, 1);
    UpdateFashionByPos(m_player, -1, 1);
    EXPECT_TRUE(m_host.clientPacks.empty());
    UpdateFashionByPos(m_player, 2, 1);  // nothing worn there
    CKVItem* old = Put(kFashionOld, 3, 2);
    old->SetInt(25, 77);
    UpdateFashionByPos(m_player, 2, 1);  // no stone
    EXPECT_EQ(Replies(13252), (std::vector<std::vector<int>>{{3, 65535, 65535}, {2, 65535, 65535}}));
    Put(30999, 3, 3);
    UpdateFashionByPos(m_player, 3, 1);  // listed nowhere
    EXPECT_EQ(Replies(13252).size(), 2u);
}

TEST_F(FashionUpdateTest, APairSwapWithoutRoomKeepsTheStone)
{
    CKVItem* old = Put(kFashionOld, 3, 2);
    old->SetInt(25, 77);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) Put(kFashionStone, 1, x, y);
    const int stones = GetItemNumByExcelID(kFashionStone, m_player, 0);
    UpdateFashionByPos(m_player, 2, 1);
    EXPECT_EQ(Replies(13252), (std::vector<std::vector<int>>{{4, 65535, 65535}}));
    EXPECT_TRUE(Alive(old));
    EXPECT_EQ(GetItemNumByExcelID(kFashionStone, m_player, 0), stones);
}

TEST_F(FashionUpdateTest, APairSwapReplacesTheWornPiece)
{
    CKVItem* old = Put(kFashionOld, 3, 2);
    old->SetInt(25, 77);
    old->SetProStarLv(4);
    Put(kFashionStone, 1, 9, 5);
    UpdateFashionByPos(m_player, 2, 1);
    EXPECT_EQ(Replies(13252), (std::vector<std::vector<int>>{{1, 65535, 65535}}));
    EXPECT_FALSE(Alive(old));
    const CKVItem* made = At(1, 0, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetInt(3), kFashionNew);
    EXPECT_EQ(made->GetInt(25), 77);
    EXPECT_EQ(made->GetProStarLv(), 4);
}
}  // namespace
