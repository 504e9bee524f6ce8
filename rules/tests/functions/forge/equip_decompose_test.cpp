// Decomposition through request 4568 and the soldier-soul essences: the refusals, the stones
// by class and second-stone roll, results placed all or none, and the essence counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forge_world.h"
#include "rules/data/schemas/CharacterTables.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/data/schemas/ItemTables.h"
#include "rules/data/schemas/NpcTables.h"
#include "rules/functions/forge/KVFunc_EquipDecompose.h"
#include "rules/functions/forge/KVFunc_SoldEssence.h"

namespace
{
using kvtest::ForgeItemRow;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

constexpr int kDesEquip = 20001;
constexpr int kDesEssence = 443664;

class EquipDecomposeTest : public kvtest::ForgeWorld
{
public:
    CKVItem* Equip(int equipClass, int flags = 5)
    {
        CKVItem* equip = Put(kDesEquip, 26, 0);
        equip->SetInt(5, 7);
        equip->SetInt(7, equipClass);
        equip->SetInt(14, 81);
        for (int i = 0; i < flags; ++i) equip->SetSubEffectFlags(16 + i, 1);
        return equip;
    }
    std::vector<int> Results() const
    {
        std::vector<int> out;
        for (int slot = 1; slot <= 2; ++slot)
            if (const CKVItem* item = At(26, slot)) out.push_back(item->GetInt(3));
        return out;
    }
    int EssenceCount() const
    {
        int count = 0;
        for (int slot = 1; slot <= 2; ++slot)
            if (const CKVItem* item = At(26, slot)) count += item->GetInt(97);
        return count;
    }

    ScopedTableLoad<CStoneConditionExc> m_stones{
        g_StoneConditionExc,
        TableRow(14, {{0, "7"}, {1, "0"}, {4, "430001"}, {6, "430002"}, {8, "430003"}, {10, "430004"}, {12, "430005"}}),
        ScopedTableLoad<CStoneConditionExc>::TEXT};
    ScopedTableLoad<CStoneProOddsExc> m_odds{g_StoneProOddsExc,
                                             TableRow(4, {{0, "0"}, {1, "100"}, {2, "30"}, {3, "60"}}) +
                                                 TableRow(4, {{0, "1"}, {1, "100"}, {2, "30"}, {3, "60"}})};
    ScopedTableLoad<CItemAttribTable> m_gems{g_GemTable, ForgeItemRow(430001) + ForgeItemRow(430002) +
                                                             ForgeItemRow(430003, 1, {{20, "4"}}) +
                                                             ForgeItemRow(431001) + ForgeItemRow(431003)};
    ScopedTableLoad<CItemAttribTable> m_things{g_ItemTable, ForgeItemRow(kDesEssence, 99)};
};

TEST_F(EquipDecomposeTest, RefusalsLeaveThePanelAsItWas)
{
    EXPECT_EQ(Send(4568), 1);
    CKVItem* equip = Equip(1, 4);  // four flags only
    EXPECT_EQ(Send(4568), 1);
    equip->SetSubEffectFlags(23, 1);
    equip->SetInt(7, 4);  // class 4
    EXPECT_EQ(Send(4568), 1);
    equip->SetInt(7, 1);
    CKVItem* taken = Put(430001, 26, 2);
    EXPECT_EQ(Send(4568), 1);
    EXPECT_EQ(Replies(13802), (std::vector<std::vector<int>>{{0, 11, 0}, {0, 2, 0}, {0, 2, 0}, {0, 15, 0}}));
    EXPECT_TRUE(Alive(equip));
    EXPECT_TRUE(Alive(taken));
}

TEST_F(EquipDecomposeTest, ClassOneGetsASecondStoneOnItsRoll)
{
    const struct
    {
        int draw;
        std::vector<int> stones;
    } cases[] = {{0, {430001}},          {1, {430001, 430001}}, {29, {430001, 430001}}, {30, {430001, 430001}},
                 {59, {430001, 430001}}, {60, {430001}},        {100, {430001}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.draw);
        m_host.clientPacks.clear();
        CKVItem* equip = Equip(1);
        equip->SetCollEquid(2);
        kvtest::SeedNextRand(kvtest::DrawFor(0, 100, c.draw));
        EXPECT_EQ(Send(4568), 1);
        EXPECT_EQ(Replies(13802), (std::vector<std::vector<int>>{{1, 0xFFFF, 0xFFFF}}));
        EXPECT_FALSE(Alive(equip));
        EXPECT_EQ(Results(), c.stones);
        EXPECT_EQ(At(26, 1)->GetCollEquid(), 2);
        EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{0, kDesEquip}}));
        for (int slot = 1; slot <= 2; ++slot)
            if (CKVItem* item = At(26, slot)) m_items.DelItem(m_player, item, 0xFFFF);
    }
}

TEST_F(EquipDecomposeTest, TheExtraRollGivesTypeTwoOrThree)
{
    const struct
    {
        EEquidDesStone type;
        int draw;
        int extra;
    } cases[] = {
        {EQUID_DES_STONE_1, 0, 0},  {EQUID_DES_STONE_1, 1, 2},  {EQUID_DES_STONE_1, 29, 2}, {EQUID_DES_STONE_1, 30, 3},
        {EQUID_DES_STONE_1, 59, 3}, {EQUID_DES_STONE_1, 60, 0}, {EQUID_DES_STONE_6, 45, 3}, {EQUID_DES_STONE_3, 45, 0},
    };
    for (const auto& c : cases)
    {
        kvtest::SeedNextRand(kvtest::DrawFor(0, 100, c.draw));
        EXPECT_EQ(GetDesExtraStoneType(c.type, c.type == EQUID_DES_STONE_6 ? 6 : 0), c.extra) << c.draw;
    }
    kvtest::SeedNextRand(kvtest::DrawFor(0, 30, 10));
    EXPECT_EQ(GetDesExtraStoneType(EQUID_DES_STONE_2, 0), 3);
    EXPECT_EQ(GetStoneIDByEquidKind(7, EQUID_DES_STONE_5), 430005u);
    EXPECT_EQ(GetStoneIDByEquidKind(9, EQUID_DES_STONE_2), 430002u);  // the last row's
}

TEST_F(EquipDecomposeTest, ClassThreeAndClassSixStones)
{
    CKVItem* equip = Equip(3);
    EXPECT_EQ(Send(4568), 1);
    EXPECT_FALSE(Alive(equip));
    EXPECT_EQ(Results(), (std::vector<int>{430003}));
    m_items.DelItem(m_player, At(26, 1), 0xFFFF);

    Equip(6);
    kvtest::SeedNextRand(kvtest::DrawFor(0, 100, 45));
    EXPECT_EQ(Send(4568), 1);
    EXPECT_EQ(Results(), (std::vector<int>{431001, 431003}));
}

TEST_F(EquipDecomposeTest, ASecondResultWithoutRoomTakesTheFirstBack)
{
    // Class 2: the type-2 stone, then the type-3 stone, which takes two cells.
    CKVItem* equip = Equip(2);
    kvtest::SeedNextRand(kvtest::DrawFor(0, 30, 10));
    EXPECT_EQ(Send(4568), 1);
    EXPECT_EQ(Replies(13802), (std::vector<std::vector<int>>{{0, 2, 0}}));
    EXPECT_TRUE(Alive(equip));
    EXPECT_EQ(Results(), std::vector<int>{});
    EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{1004, 430002}}));
}

TEST_F(EquipDecomposeTest, SoldierSoulsGiveEssencesByTrait)
{
    const struct
    {
        int soul;
        int essences;
    } cases[] = {{801000, 1}, {802000, 1}, {804000, 2}, {805000, 5}, {806000, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.soul);
        CKVItem* soul = Put(c.soul, 26, 0);
        EXPECT_EQ(Send(4568), 1);
        EXPECT_FALSE(Alive(soul));
        EXPECT_EQ(EssenceCount(), c.essences);
        EXPECT_EQ(At(26, 1)->GetInt(3), kDesEssence);
        m_items.DelItem(m_player, At(26, 1), 0xFFFF);
        LostItems();
    }
}

TEST_F(EquipDecomposeTest, EssencesWithoutRoomAreAllTakenBack)
{
    ScopedTableLoad<CItemAttribTable> single{g_ItemTable, ForgeItemRow(kDesEssence, 1)};
    CKVItem* soul = Put(805000, 26, 0);
    EXPECT_EQ(Send(4568), 1);
    EXPECT_EQ(Replies(13802), (std::vector<std::vector<int>>{{0, 2, 0}}));
    EXPECT_TRUE(Alive(soul));
    EXPECT_EQ(Results(), std::vector<int>{});
    EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{1004, kDesEssence}, {1004, kDesEssence}}));
}

TEST_F(EquipDecomposeTest, ReturnedEssencesFollowTheOtherItems)
{
    EXPECT_EQ(GetSoldExchanger(1, 2, 3), -1);
    ScopedTableLoad<CSoldierSoulLevelupTable> levels{g_SoldierSoulLevelupTable,
                                                     TableRow(5, {{0, "1"}, {1, "3"}, {2, "4"}, {3, "20"}}) +
                                                         TableRow(5, {{0, "2"}, {1, "5"}, {2, "4"}, {3, "95"}}) +
                                                         TableRow(5, {{0, "3"}, {1, "6"}, {2, "4"}, {3, "7"}})};
    CKVItem* soul = Put(804000, 1, 0);
    soul->SetInt(18, 5);
    DWORD others[5] = {};
    const int want[] = {0, 4, 3, 2, 0, 0};
    for (int k = 0; k <= 5; ++k)
    {
        for (int i = 0; i < 5; ++i) others[i] = i < k ? 40u + i : 0u;
        EXPECT_EQ(GetReturnSoldEssence(m_player, soul, others), want[k]) << k;
    }
    EXPECT_EQ(GetReturnSoldEssence(nullptr, soul, others), 0);

    for (int i = 0; i < 5; ++i) others[i] = i < 1 ? 40u : 0u;
    EXPECT_EQ(ReturnSoldEssence(m_player, soul, others), 1);
    EXPECT_FALSE(Alive(soul));
    const CKVItem* essence = At(39, 0);
    ASSERT_NE(essence, nullptr);
    EXPECT_EQ(essence->GetInt(3), kDesEssence);
    EXPECT_EQ(essence->GetInt(97), 4);

    ScopedTableLoad<CExcelSoldExchanger> exchange{g_ExcelSoldExchanger,
                                                  TableRow(5, {{0, "1"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "77"}})};
    EXPECT_EQ(GetSoldExchanger(1, 2, 3), 77);
    EXPECT_EQ(GetSoldExchanger(1, 2, 4), 0);
}
}  // namespace

namespace
{
TEST(EquipDecomposePick, NoTableOrNoRowGivesZero)
{
    EXPECT_EQ(GetRandItemID(0, 9), 0u);
    ScopedTableLoad<CEquipupdateTable> groups(g_EquipupdateTable,
                                              TableRow(7, {{0, "1"}, {1, "9"}, {2, "30100"}, {3, "30101"}}));
    EXPECT_EQ(GetRandItemID(0, 8), 0u);
}
}  // namespace
