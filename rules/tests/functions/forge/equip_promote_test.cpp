// Promotion through request 4567: the refusals in their order, a success, the outcomes of a
// failed roll by star level, the protective symbols, and the "StoneCondition" lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forge_world.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/functions/forge/KVFunc_EquipPromote.h"

namespace
{
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

constexpr int kPromoteEquip = 20001;
constexpr int kPromoteKind = 7;
constexpr int kPromoteStone = 430001;     // odds at every star below 20
constexpr int kPromoteLowStone = 430003;  // odds only at star 0
constexpr int kPromoteFee = 100;

// Kind 7: base odds 40 and stone 430001 adding 20 at every star; kind 8 at star 3 only.
std::string PromoteRows()
{
    std::string rows;
    for (int star = 0; star <= 20; ++star)
    {
        std::map<int, std::string> cells{{0, "7"},      {1, std::to_string(star)},
                                         {2, "40"},     {3, std::to_string(kPromoteFee)},
                                         {4, "430001"}, {5, "20"},
                                         {6, "430002"}, {7, "70"}};
        if (star == 0) cells.insert({{8, "430003"}, {9, "5"}});
        rows += TableRow(14, cells);
    }
    rows += TableRow(14, {{0, "8"}, {1, "3"}, {2, "11"}, {3, "12"}, {4, "430004"}, {5, "9"}});
    return rows;
}

class EquipPromoteTest : public kvtest::ForgeWorld
{
public:
    EquipPromoteTest() { m_player->SetInt(156, 1000); }
    CKVItem* Equip(int star, int equipClass = 1)
    {
        CKVItem* equip = Put(kPromoteEquip, 25, 0);
        equip->SetInt(6, 1);
        equip->SetInt(5, kPromoteKind);
        equip->SetInt(7, equipClass);
        equip->SetProStarLv(static_cast<unsigned char>(star));
        return equip;
    }
    CKVItem* Stone(int id, int slot, int kind = kPromoteKind)
    {
        CKVItem* stone = Put(id, 25, slot);
        stone->SetInt(5, kind);
        return stone;
    }
    CKVItem* Symbol(int id)
    {
        CKVItem* symbol = Put(id, 25, 6);
        symbol->SetInt(5, 50);
        return symbol;
    }
    // Odds 60 (base 40 + 20) against the draw `v` of RandomInRange (0, 100).
    void Draw(int v) { kvtest::SeedNextRand(kvtest::DrawFor(0, 100, v)); }

    ScopedTableLoad<CStoneConditionExc> m_stones{g_StoneConditionExc, PromoteRows(),
                                                 ScopedTableLoad<CStoneConditionExc>::TEXT};
};

TEST_F(EquipPromoteTest, RefusalsComeInOrderAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(EquipPromoteTest&)> lay;
        int code;
    };
    const std::vector<Case> cases = {
        {"empty", [](EquipPromoteTest&) {}, 9},
        {"flag", [](EquipPromoteTest& t) { t.Equip(3)->SetInt(6, 0); }, 1},
        {"gem table", [](EquipPromoteTest& t) { t.Equip(3)->SetInt(3, 430009); }, 1},
        {"twenty", [](EquipPromoteTest& t) { t.Equip(20); }, 19},
        {"no stones", [](EquipPromoteTest& t) { t.Equip(3); }, 10},
        {"no row",
         [](EquipPromoteTest& t)
         {
             t.Equip(4)->SetInt(5, 8);
             t.Stone(kPromoteStone, 1, 8);
         },
         7},
        {"money",
         [](EquipPromoteTest& t)
         {
             t.Equip(3);
             t.Stone(kPromoteStone, 1);
             t.m_player->SetInt(156, kPromoteFee - 1);
         },
         14},
        {"kind",
         [](EquipPromoteTest& t)
         {
             t.Equip(3);
             t.Stone(kPromoteStone, 1, 9);
         },
         20},
        {"star limit",
         [](EquipPromoteTest& t)
         {
             t.Equip(3);
             t.Stone(kPromoteLowStone, 2);
         },
         21},
        {"no odds",
         [](EquipPromoteTest& t)
         {
             t.Equip(3);
             t.Stone(kPromoteStone, 1, 9);  // reaches the star, wrong kind
             t.Stone(kPromoteLowStone, 2);  // right kind, below the star
         },
         12},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int slot = 0; slot < 7; ++slot)
            if (CKVItem* item = At(25, slot)) m_items.DelItem(m_player, item, 0xFFFF);
        m_host.clientPacks.clear();
        m_player->SetInt(156, 1000);
        c.lay(*this);
        const int money = m_player->GetInt(156);
        std::vector<CKVItem*> before;
        for (int slot = 0; slot < 7; ++slot) before.push_back(At(25, slot));
        EXPECT_EQ(Send(4567), 1);
        EXPECT_EQ(Replies(13801), (std::vector<std::vector<int>>{{0, c.code, 0}}));
        EXPECT_EQ(m_player->GetInt(156), money);
        for (int slot = 0; slot < 7; ++slot) EXPECT_EQ(At(25, slot), before[slot]);
    }
}

TEST_F(EquipPromoteTest, SuccessUsesOnlyTheStonesThatTookPartAndPaysTheFee)
{
    CKVItem* equip = Equip(19);
    CKVItem* wrongKind = Stone(kPromoteStone, 1, 9);
    CKVItem* strong = Stone(430002, 2);  // 40 + 70: no draw is needed
    CKVItem* symbol = Symbol(430123);
    m_player->SetInt(156, kPromoteFee);
    EXPECT_EQ(Send(4567), 1);
    EXPECT_EQ(Replies(13801), (std::vector<std::vector<int>>{{1, 0xFFFF, 0xFFFF}}));
    EXPECT_EQ(equip->GetProStarLv(), 20);
    EXPECT_TRUE(Alive(wrongKind));
    EXPECT_FALSE(Alive(strong));
    EXPECT_FALSE(Alive(symbol));
    EXPECT_EQ(m_player->GetInt(156), 0);
    EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{0, 430002}}));
}

TEST_F(EquipPromoteTest, AFailedRollCostsAStarOrThePieceByItsLevel)
{
    struct Case
    {
        int star;
        int draw2;  // the second draw for stars 10-12, else -1
        int after;  // -1: destroyed
    };
    const Case cases[] = {{9, -1, 8}, {0, -1, 0}, {11, 20, -1}, {11, 21, 10}, {12, 100, 11}, {15, -1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.star * 1000 + c.draw2);
        CKVItem* equip = Equip(c.star);
        CKVItem* stone = Stone(kPromoteStone, 1);
        m_player->SetInt(156, 500);
        if (c.draw2 >= 0)
            ASSERT_TRUE(kvtest::SeedNextDraws(0, 100, 61, 0, 100, c.draw2));
        else
            Draw(61);
        m_host.clientPacks.clear();
        EXPECT_EQ(Send(4567), 1);
        EXPECT_EQ(Replies(13801), (std::vector<std::vector<int>>{{0, 5, 0}}));
        EXPECT_FALSE(Alive(stone));
        EXPECT_EQ(m_player->GetInt(156), 500 - kPromoteFee);
        if (c.after < 0)
        {
            EXPECT_FALSE(Alive(equip));
            EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{1006, kPromoteEquip}, {0, kPromoteStone}}));
        }
        else
        {
            EXPECT_EQ(equip->GetProStarLv(), c.after);
            EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{0, kPromoteStone}}));
            m_items.DelItem(m_player, equip, 0xFFFF);
        }
    }
}

TEST_F(EquipPromoteTest, DrawsAtOrBelowTheOddsSucceed)
{
    CKVItem* equip = Equip(5);
    Stone(kPromoteStone, 1);
    Draw(60);
    EXPECT_EQ(Send(4567), 1);
    EXPECT_EQ(equip->GetProStarLv(), 6);
}

TEST_F(EquipPromoteTest, OnlyTheSymbolOfTheClassProtects)
{
    CKVItem* equip = Equip(15);
    Stone(kPromoteStone, 1);
    CKVItem* symbol = Symbol(430399);
    Draw(61);
    EXPECT_EQ(Send(4567), 1);
    EXPECT_TRUE(Alive(equip));
    EXPECT_EQ(equip->GetProStarLv(), 15);
    EXPECT_FALSE(Alive(symbol));
    EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{0, 430399}, {0, kPromoteStone}}));

    // Class 6 promotes with the +1000 family and needs 430563.
    m_items.DelItem(m_player, equip, 0xFFFF);
    CKVItem* sixth = Equip(9, 6);
    Stone(kPromoteStone + 1000, 1);
    CKVItem* wrong = Symbol(430399);
    Draw(61);
    EXPECT_EQ(Send(4567), 1);
    EXPECT_EQ(sixth->GetProStarLv(), 8);
    EXPECT_TRUE(Alive(wrong));
}

TEST(EquipPromoteLookups, TablesAnswerAsTheClientReadsThem)
{
    ScopedTableLoad<CStoneConditionExc> stones(g_StoneConditionExc, PromoteRows(),
                                               ScopedTableLoad<CStoneConditionExc>::TEXT);
    DWORD fee = 0;
    DWORD odds = 0;
    EXPECT_EQ(GetEquidOddsByStar(3, 8, fee, odds), 1);  // the last row
    EXPECT_EQ(std::vector<DWORD>({fee, odds}), std::vector<DWORD>({12, 11}));
    EXPECT_EQ(GetEquidOddsByStar(4, 8, fee, odds), 0);
    EXPECT_EQ(GetEquidOddsByStar(251, 7, fee, odds), 0);

    EEquidDesStone type = EQUID_DES_STONE_NONE;
    EXPECT_EQ(GetStoneOddsByExcID(2, 430002, type, 1), 70u);
    EXPECT_EQ(type, EQUID_DES_STONE_2);
    EXPECT_EQ(GetStoneOddsByExcID(2, 431001, type, 6), 20u);
    EXPECT_EQ(type, EQUID_DES_STONE_6);
    type = EQUID_DES_STONE_NONE;
    EXPECT_EQ(GetStoneOddsByExcID(2, 431001, type, 1), 0u);
    EXPECT_EQ(type, EQUID_DES_STONE_NONE);

    EXPECT_EQ(GetStoneMaxProStar(430001), 19u);
    EXPECT_EQ(GetStoneMaxProStar(431002), 19u);
    EXPECT_EQ(GetStoneMaxProStar(430003), 0u);
    EXPECT_EQ(GetStoneMaxProStar(430004), 3u);
}

TEST(EquipPromoteStars, ChangeProItemStaysWithinZeroAndTwenty)
{
    kvtest::TestWorld world;
    CKVItem* item = world.Item(kPromoteEquip);
    const struct
    {
        int from;
        DWORD count;
        int up;
        int to;
    } cases[] = {{19, 1, 1, 20}, {18, 5, 1, 20}, {21, 1, 1, 21}, {3, 5, 0, 0}, {3, 1, 0, 2}};
    for (const auto& c : cases)
    {
        item->SetProStarLv(static_cast<unsigned char>(c.from));
        EXPECT_EQ(ChangeProItem(nullptr, item, c.count, c.up), 1);
        EXPECT_EQ(item->GetProStarLv(), c.to) << c.from;
    }
}
}  // namespace
