// Combination, consolidation, clearing (request 4571) and the scroll upgrade: the refusals,
// the charge only for a result that has its place, the gains and caps of consolidation and the
// daily clearing costs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "forge_world.h"
#include "rules/data/schemas/ForgeTables.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/forge/KVFunc_Consolidate.h"
#include "rules/functions/forge/KVFunc_EquipCombine.h"

namespace
{
using kvtest::ForgeItemRow;
using kvtest::ScopedTableLoad;
using kvtest::TableRow;

constexpr int kComFirst = 20001;
constexpr int kComRateUp = 440101;
constexpr int kComKeep = 440102;

// Recipe: 20001, 20002, 20003 give 30001, -1 (so the smallest's result), 30003.
std::string CombineRecipe(int minLevel = 0, const char* fourth = "-1")
{
    return TableRow(13, {{0, "20001"},
                         {1, "20002"},
                         {2, "20003"},
                         {3, fourth},
                         {4, "-1"},
                         {5, "-1"},
                         {6, "30001"},
                         {7, "-1"},
                         {8, "30003"},
                         {12, std::to_string(minLevel)}});
}

// Levels 0-60, 10 experience a level: grade G fills at G x 100.
std::string ExperienceRows()
{
    std::string rows;
    for (int level = 0; level <= 60; ++level)
        rows += TableRow(2, {{0, std::to_string(level)}, {1, std::to_string(10 * level)}});
    return rows;
}

class EquipCombineTest : public kvtest::ForgeWorld
{
public:
    EquipCombineTest()
    {
        gFormulaParaSet.BaseRate = 1.0f;
        gFormulaParaSet.BaseRateUp = 0.2f;
        gFormulaParaSet.EquipComNeedPoint = 50;
        gFormulaParaSet.MaxMoneyInPlayer = 1000000;
        auto& scroll = gFormulaParaSet.SCROLLSYS;
        scroll.C3 = 1.5f;
        scroll.C4 = -1;
        scroll.C5 = 2.0f;
        scroll.PointLevel = 10;
        for (int i = 0; i < 10; ++i) scroll.ClearConsolidateNP[i] = 10 * (i + 1);
        m_player->SetPoint(50);
    }
    void Pieces(int third = 20003)
    {
        Put(kComFirst, 27, 0);
        Put(20002, 27, 1);
        Put(third, 27, 2);
    }
    void FillBag()
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x) Put(440001, 1, x, y);
    }
    int Combine()
    {
        unsigned short code = 0;
        const int result = ComEquid(m_player, code);
        m_code = code;
        return result;
    }
    int Consolidate()
    {
        unsigned short code = 0;
        const int result = ConsolidateEquip(m_player, code);
        m_code = code;
        return result;
    }
    CKVItem* BagItem(int excelID) const
    {
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                if (CKVItem* item = At(1, x, y); item && item->GetInt(3) == excelID) return item;
        return nullptr;
    }

    int m_code = 0;
    ScopedTableLoad<CItemAttribTable> m_equips{
        g_EquipTable, ForgeItemRow(30001) + ForgeItemRow(30003) + ForgeItemRow(490001) + ForgeItemRow(490006)};
    ScopedTableLoad<CItemAttribTable> m_stuff{g_StuffTable, ForgeItemRow(423372)};
    ScopedTableLoad<CScrollExperienceTable> m_levels{g_ScrollExperienceTable, ExperienceRows()};
    ScopedTableLoad<CScrollCPTable> m_materials{
        g_ScrollCPTable,
        TableRow(3, {{0, "423001"}, {1, "100"}, {2, "3"}}) + TableRow(3, {{0, "423002"}, {1, "100"}, {2, "5"}})};
    ScopedTableLoad<CScrollConsolidateTable> m_grades{
        g_ScrollConsolidateTable,
        TableRow(12, {{0, "20001"}, {1, "3"}, {2, "3"}}) + TableRow(12, {{0, "490001"}, {1, "2"}, {2, "1"}}) +
            TableRow(12, {{0, "20004"}, {1, "3"}, {2, "6"}}) + TableRow(12, {{0, "20005"}}) +
            TableRow(12, {{0, "20006"}}) + TableRow(12, {{0, "20007"}}) +
            TableRow(12, {{0, "490006"}, {1, "2"}, {2, "2"}}) + TableRow(12, {{0, "490002"}, {1, "2"}, {2, "6"}})};
};

TEST_F(EquipCombineTest, RefusalsComeBeforeAnyCharge)
{
    struct Case
    {
        const char* name;
        std::string recipe;
        std::function<void(EquipCombineTest&)> lay;
        int code;
    };
    const std::vector<Case> cases = {
        {"slot 2 empty", CombineRecipe(),
         [](EquipCombineTest& t)
         {
             t.Put(kComFirst, 27, 0);
             t.Put(20002, 27, 1);
         },
         4},
        {"no recipe", CombineRecipe(), [](EquipCombineTest& t) { t.Pieces(20009); }, 23},
        {"level", CombineRecipe(3),
         [](EquipCombineTest& t)
         {
             t.Pieces();
             for (int slot = 0; slot < 3; ++slot)
                 for (int kind = 0; kind < 2; ++kind) t.At(27, slot)->SetWYRefine(kind, 3);
             t.At(27, 2)->SetWYRefine(1, 2);
         },
         52},
        {"twice listed", CombineRecipe(0, "20001"), [](EquipCombineTest& t) { t.Pieces(); }, 23},
        {"points", CombineRecipe(),
         [](EquipCombineTest& t)
         {
             t.Pieces();
             t.m_player->SetPoint(49);
         },
         24},
        {"gems", CombineRecipe(),
         [](EquipCombineTest& t)
         {
             t.Pieces();
             CKVItem* second = t.At(27, 1);
             CKVItem* gem = t.m_world.Item(430001);
             second->AddChild(gem->ID());
             gem->SetParent(second->ID());
             second->SetInt(96, 1);
         },
         53},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedTableLoad<CEquipupdateExTable> recipes(g_EquipupdateExTable, c.recipe);
        for (int slot = 0; slot < 5; ++slot)
            if (CKVItem* item = At(27, slot)) m_items.DelItem(m_player, item, 0xFFFF);
        m_player->SetPoint(50);
        c.lay(*this);
        const int points = m_player->GetCurrentPoint();
        EXPECT_EQ(Combine(), 0);
        EXPECT_EQ(m_code, c.code);
        EXPECT_EQ(m_player->GetCurrentPoint(), points);
        EXPECT_TRUE(m_host.PacksOf(13701).empty());
    }
}

TEST_F(EquipCombineTest, SuccessReplacesThePiecesAndChargesThePoints)
{
    ScopedTableLoad<CEquipupdateExTable> recipes(g_EquipupdateExTable, CombineRecipe());
    Pieces();
    CKVItem* first = At(27, 0);
    first->SetProStarLv(7);
    first->SetInt(23, 3);
    CKVItem* rateUp = Put(kComRateUp, 27, 3);
    CKVItem* keep = Put(kComKeep, 27, 4);
    kvtest::SeedNextRand(kvtest::DrawFor(0, 2, 1));  // candidate 1 is -1: the smallest's result
    EXPECT_EQ(Combine(), 1);
    EXPECT_EQ(m_code, 13);
    CKVItem* result = BagItem(30001);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetProStarLv(), 7);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(At(27, slot), nullptr) << slot;
    EXPECT_FALSE(Alive(first));
    EXPECT_FALSE(Alive(rateUp));
    EXPECT_FALSE(Alive(keep));
    EXPECT_EQ(m_player->GetCurrentPoint(), 0);
    const auto money = m_host.PacksOf(13701);
    ASSERT_EQ(money.size(), 1u);
    int32_t balance = -1;
    ASSERT_GE(money[0].body.size(), 4u);
    std::memcpy(&balance, money[0].body.data(), 4);
    EXPECT_EQ(balance, 0);
    EXPECT_EQ(m_host.SentWords(1029).size(), 1u);
}

TEST_F(EquipCombineTest, AFailedRollKeepsThePiecesAndChargesTheRest)
{
    ScopedTableLoad<CEquipupdateExTable> recipes(g_EquipupdateExTable, CombineRecipe());
    gFormulaParaSet.BaseRate = 0.0f;
    gFormulaParaSet.BaseRateUp = 0.0f;
    Pieces();
    CKVItem* rateUp = Put(kComRateUp, 27, 3);
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 6);
    EXPECT_NE(At(27, 0), nullptr);
    EXPECT_NE(At(27, 2), nullptr);
    EXPECT_FALSE(Alive(rateUp));
    EXPECT_EQ(m_player->GetCurrentPoint(), 0);
}

TEST_F(EquipCombineTest, AFullBagCostsNothing)
{
    ScopedTableLoad<CEquipupdateExTable> recipes(g_EquipupdateExTable, CombineRecipe());
    FillBag();
    Pieces();
    CKVItem* rateUp = Put(kComRateUp, 27, 3);
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 6);
    EXPECT_TRUE(Alive(rateUp));
    EXPECT_NE(At(27, 0), nullptr);
    EXPECT_EQ(m_player->GetCurrentPoint(), 50);
    EXPECT_TRUE(m_host.PacksOf(13701).empty());
}

TEST_F(EquipCombineTest, ConsolidationGainsByKindAndCapsAtTheGrade)
{
    CKVItem* equip = Put(kComFirst, 28, 0);
    equip->SetInt(49, 6);  // a special-effect slot of kind 6
    CKVItem* own = Put(423001, 28, 1);
    CKVItem* other = Put(423002, 28, 2);
    EXPECT_EQ(Consolidate(), 1);
    EXPECT_EQ(m_code, 13);
    EXPECT_EQ(equip->GetCurrentExp(), 250u);
    EXPECT_EQ(equip->GetCurrentLevel(), 25);
    EXPECT_EQ(equip->GetLevelStage(), 2);
    EXPECT_EQ(equip->GetInt(50), 1);
    EXPECT_FALSE(Alive(own));
    EXPECT_FALSE(Alive(other));

    // A great success doubles the gain; grade 3 stops at 300 and level 30.
    gFormulaParaSet.SCROLLSYS.C4 = 99;
    Put(423001, 28, 1);
    EXPECT_EQ(Consolidate(), 1);
    EXPECT_EQ(m_code, 30);
    EXPECT_EQ(equip->GetCurrentExp(), 300u);
    EXPECT_EQ(equip->GetCurrentLevel(), 30);
    Put(423001, 28, 1);
    EXPECT_EQ(Consolidate(), 0);
    EXPECT_EQ(m_code, 41);

    // The level never drops.
    equip->SetCurrentExp(100);
    equip->SetCurrentLevel(28);
    gFormulaParaSet.SCROLLSYS.C4 = -1;
    At(28, 1)->SetInt(3, 423002);
    EXPECT_EQ(Consolidate(), 1);
    EXPECT_EQ(equip->GetCurrentExp(), 200u);
    EXPECT_EQ(equip->GetCurrentLevel(), 28);
}

TEST_F(EquipCombineTest, ConsolidationRefusals)
{
    EXPECT_EQ(Consolidate(), 0);
    EXPECT_EQ(m_code, 9);
    CKVItem* equip = Put(20004, 28, 0);
    EXPECT_EQ(Consolidate(), 0);
    EXPECT_EQ(m_code, 10);
    Put(423001, 28, 1);
    equip->SetCurrentExp(600);
    EXPECT_EQ(Consolidate(), 0);
    EXPECT_EQ(m_code, 32);
}

TEST_F(EquipCombineTest, ClearingCostsRiseThroughTheDay)
{
    CKVItem* equip = Put(kComFirst, 28, 0);
    equip->SetConsolValue(40);
    const DWORD today = static_cast<DWORD>(GetToday()) << 16;
    const struct
    {
        DWORD before;
        int cost;
        DWORD after;
    } cases[] = {{0, 10, today | 1},
                 {today | 2, 30, today | 3},
                 {today | 11, 100, today | 12},
                 {(today - (1u << 16)) | 10, 10, today | 1}};
    for (const auto& c : cases)
    {
        m_player->SetConsolClearInfo(c.before);
        m_player->SetPoint(500);
        EXPECT_EQ(Send(4571), 1);
        EXPECT_EQ(m_player->GetCurrentPoint(), 500 - c.cost) << c.cost;
        EXPECT_EQ(m_player->GetConsolClearInfo(), c.after);
        EXPECT_EQ(equip->GetConsolValue(), 0);
    }
    unsigned short code = 0;
    m_player->SetConsolClearInfo(today | 2);
    m_player->SetPoint(29);
    EXPECT_EQ(ClearConsolidateEquip(m_player, code), 0);
    EXPECT_EQ(code, 24);
    m_items.DelItem(m_player, equip, 0xFFFF);
    m_player->SetPoint(30);
    EXPECT_EQ(ClearConsolidateEquip(m_player, code), 0);
    EXPECT_EQ(code, 27);
    EXPECT_EQ(m_player->GetConsolClearInfo(), today | 2);
    EXPECT_EQ(m_player->GetCurrentPoint(), 30);
}

TEST_F(EquipCombineTest, ThreeFullScrollsUpgradeUnlessTheNewOneHasNoPlace)
{
    const auto scroll = [this](int slot)
    {
        CKVItem* item = Put(490001, 27, slot);
        item->SetCurrentExp(100);
        item->SetCurrentLevel(10);
        return item;
    };
    CKVItem* s0 = scroll(0);
    CKVItem* s1 = scroll(1);
    s1->SetCurrentExp(0);
    s1->SetCurrentLevel(9);
    scroll(2);
    // The second is not full and gives a rate of 0: the roll fails and keeps the first.
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 6);
    EXPECT_TRUE(Alive(s0));
    EXPECT_FALSE(Alive(s1));

    s1 = scroll(1);
    scroll(2);
    FillBag();
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 6);
    EXPECT_TRUE(Alive(s0));
    EXPECT_TRUE(Alive(s1));
    EXPECT_NE(At(27, 2), nullptr);

    m_items.DelItem(m_player, At(1, 0, 0), 0xFFFF);
    EXPECT_EQ(Combine(), 1);
    EXPECT_FALSE(Alive(s0));
    EXPECT_FALSE(Alive(s1));
    ASSERT_NE(At(1, 0, 0), nullptr);
    EXPECT_EQ(At(1, 0, 0)->GetInt(3), 490006);
    EXPECT_EQ(At(1, 0, 0)->GetCurrentLevel(), 10);

    // Refusals.
    s0 = scroll(0);
    s0->SetCurrentLevel(9);
    scroll(1);
    scroll(2);
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 38);
    s0->SetInt(3, 490002);
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 22);
    for (int slot = 0; slot < 3; ++slot)
    {
        At(27, slot)->SetInt(3, 490002);
        At(27, slot)->SetCurrentExp(600);
        At(27, slot)->SetCurrentLevel(60);
    }
    EXPECT_EQ(Combine(), 0);
    EXPECT_EQ(m_code, 39);
    EXPECT_NE(At(27, 1), nullptr);
}
}  // namespace

TEST_F(EquipCombineTest, CombinationAndConsolidationRequestsAnswerTheClient)
{
    // Nothing laid out: both refuse, each with its own reply.
    EXPECT_EQ(Send(4569), 1);
    EXPECT_EQ(Send(4570), 1);
    const auto combined = m_host.PacksOf(13806);
    ASSERT_EQ(combined.size(), 1u);
    EXPECT_EQ(combined[0].p1, 0);
    const auto consolidated = m_host.PacksOf(13807);
    ASSERT_EQ(consolidated.size(), 1u);
    EXPECT_EQ(consolidated[0].p1, 0);
}
