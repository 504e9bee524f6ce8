// Rune summons and upgrades through requests 4577-4581: the daily costs and limit, the summon
// table, upgrade success and the fall-backs, the cap of a new rune and the counters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forge_world.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/functions/forge/KVFunc_ForgeCommon.h"
#include "rules/functions/forge/KVFunc_Rune.h"

namespace
{
using kvtest::ForgeItemRow;
using kvtest::ScopedTableLoad;

std::string RuneRows()
{
    std::string rows;
    for (int id = 431662; id <= 431691; ++id) rows += ForgeItemRow(id);
    return rows + ForgeItemRow(443612);
}

class RuneTest : public kvtest::ForgeWorld
{
public:
    RuneTest()
    {
        gFormulaParaSet.FUWEN.FuWenPointMax = 100;
        for (int i = 0; i < 15; ++i) gFormulaParaSet.FUWEN.FuWenShengJi[i] = 50 + i;
        m_player->SetPoint(1000);
    }
    static DWORD Today(int count) { return static_cast<DWORD>(GetToday()) << 16 | static_cast<DWORD>(count); }
    void ClearPanel(int panel)
    {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                if (CKVItem* item = At(panel, x, y)) m_items.DelItem(m_player, item, 0xFFFF);
    }

    ScopedTableLoad<CItemAttribTable> m_gems{g_GemTable, RuneRows()};
};

TEST_F(RuneTest, SummonsCostMoreThroughTheDayUpToNineteen)
{
    const struct
    {
        int done;
        int cost;
    } cases[] = {{0, 0}, {2, 0}, {3, 5}, {4, 10}, {10, 110}, {17, 590}, {18, 700}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.done);
        m_host.clientPacks.clear();
        m_player->SetFuWenZhaoHuanInfo(Today(c.done));
        m_player->SetPoint(1000);
        kvtest::SeedNextRand(kvtest::DrawFor(0, 100, 0));
        EXPECT_EQ(Send(4577), 1);
        EXPECT_EQ(Replies(13813), (std::vector<std::vector<int>>{{1, 0xFFFF, 0xFFFF}}));
        EXPECT_EQ(Replies(13817), (std::vector<std::vector<int>>{{c.done + 1, 0, 0}}));
        EXPECT_EQ(m_player->GetCurrentPoint(), 1000 - c.cost);
        EXPECT_EQ(m_player->GetFuWenZhaoHuanInfo(), Today(c.done + 1));
        ASSERT_NE(At(36, 0), nullptr);
        EXPECT_EQ(At(36, 0)->GetInt(3), 431662);
        ClearPanel(36);
    }
    m_host.clientPacks.clear();
    m_player->SetFuWenZhaoHuanInfo(Today(19));
    EXPECT_EQ(Send(4577), 1);
    // Yesterday's count does not hold today.
    m_player->SetFuWenZhaoHuanInfo(Today(18) - (1u << 16));
    m_player->SetPoint(0);
    EXPECT_EQ(Send(4577), 1);
    EXPECT_EQ(Replies(13813), (std::vector<std::vector<int>>{{0, 1, 0}, {1, 0xFFFF, 0xFFFF}}));
    EXPECT_EQ(m_player->GetFuWenZhaoHuanInfo(), Today(1));
}

TEST_F(RuneTest, SummonRefusalsAndTheTable)
{
    m_player->SetInt(3, 199);
    EXPECT_EQ(Send(4577), 1);
    m_player->SetInt(3, 200);
    m_player->SetFuWenZhaoHuanInfo(Today(5));
    m_player->SetPoint(19);
    EXPECT_EQ(Send(4577), 1);
    m_player->SetPoint(1000);
    kvtest::SeedNextRand(kvtest::DrawFor(0, 100, 100));
    EXPECT_EQ(Send(4577), 1);
    Put(431662, 36, 0);
    Put(431662, 36, 1);
    Put(431662, 36, 2);
    EXPECT_EQ(Send(4577), 1);
    EXPECT_EQ(Replies(13813), (std::vector<std::vector<int>>{{0, 8, 0}, {0, 2, 0}, {0, 3, 0}, {0, 0, 0}}));
    EXPECT_EQ(m_player->GetCurrentPoint(), 1000);
    ClearPanel(36);

    const std::pair<int, int> table[] = {{39, 431662}, {40, 431663}, {69, 431663}, {70, 431664},
                                         {84, 431664}, {85, 431665}, {92, 431665}, {93, 431672},
                                         {96, 431672}, {97, 431673}, {98, 431673}, {99, 431674}};
    for (const auto& [draw, rune] : table)
    {
        m_player->SetFuWenZhaoHuanInfo(Today(0));
        kvtest::SeedNextRand(kvtest::DrawFor(0, 100, draw));
        EXPECT_EQ(Send(4577), 1);
        ASSERT_NE(At(36, 0), nullptr);
        EXPECT_EQ(At(36, 0)->GetInt(3), rune) << draw;
        ClearPanel(36);
    }
}

TEST_F(RuneTest, UpgradeCostsAreCappedAndPaidBeforeTheRoll)
{
    EXPECT_EQ(GetFuWenShengJiCost(0), 0);
    EXPECT_EQ(GetFuWenShengJiCost(1), 3);
    EXPECT_EQ(GetFuWenShengJiCost(12), 100);  // 131
    EXPECT_EQ(GetFuWenShengJiCost(13), 100);  // 161
    EXPECT_EQ(GetFuWenShengJiCost(15), 100);
    gFormulaParaSet.FUWEN.FuWenPointMax = 300;
    EXPECT_EQ(GetFuWenShengJiCost(14), 200);
    EXPECT_EQ(GetFuWenShengJiCost(20), 300);

    CKVItem* rune = Put(431669, 35, 0);
    m_player->SetFuWenShengJiInfo(Today(3));
    kvtest::SeedNextRand(kvtest::DrawFor(0, 99, 99));
    EXPECT_EQ(Send(4578), 1);
    EXPECT_EQ(Replies(13814), (std::vector<std::vector<int>>{{0, 4, 0}}));
    EXPECT_EQ(Replies(13816), (std::vector<std::vector<int>>{{4, 0, 0}}));
    EXPECT_EQ(m_player->GetCurrentPoint(), 1000 - 12);
    // Without protection the rune falls back to the base of its line.
    EXPECT_FALSE(Alive(rune));
    ASSERT_NE(At(35, 0), nullptr);
    EXPECT_EQ(At(35, 0)->GetInt(3), 431666);
    EXPECT_EQ(LostItems(), (std::vector<std::pair<int, int>>{{0, 431669}}));
}

TEST_F(RuneTest, UpgradeOutcomes)
{
    struct Case
    {
        int rune;
        bool protection;
        int draw;
        int code;   // -1: success
        int after;  // the rune in slot 0 afterwards
        bool protectionAfter;
    };
    const Case cases[] = {
        {431684, true, 39, -1, 431685, false}, {431684, false, 40, 4, 431684, false},
        {431669, true, 99, 4, 431669, false},  {431676, false, 99, 4, 431676, false},
        {431671, false, 0, 6, 431671, false},  {431675, false, 0, 7, 431675, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rune * 10 + c.draw);
        m_host.clientPacks.clear();
        Put(c.rune, 35, 0);
        CKVItem* protection = c.protection ? Put(443612, 35, 1) : nullptr;
        kvtest::SeedNextRand(kvtest::DrawFor(0, 99, c.draw));
        EXPECT_EQ(Send(4578), 1);
        if (c.code < 0)
            EXPECT_EQ(Replies(13814), (std::vector<std::vector<int>>{{1, 0xFFFF, 0xFFFF}}));
        else
            EXPECT_EQ(Replies(13814), (std::vector<std::vector<int>>{{0, c.code, 0}}));
        ASSERT_NE(At(35, 0), nullptr);
        EXPECT_EQ(At(35, 0)->GetInt(3), c.after);
        EXPECT_EQ(Alive(protection), c.protectionAfter);
        ClearPanel(35);
    }
    m_host.clientPacks.clear();
    EXPECT_EQ(Send(4578), 1);
    EXPECT_EQ(Replies(13814), (std::vector<std::vector<int>>{{0, 5, 0}}));
}

TEST_F(RuneTest, ANewRuneIsCapped)
{
    CKVItem* rune = Put(431684, 35, 0);
    SKVSubEffect effect;
    effect.nEffectID = 138;
    effect.nParam = 400;
    rune->SetItemEffect(0, &effect);
    effect.nEffectID = 500;
    effect.nParam = 110;
    rune->SetItemEffect(1, &effect);
    kvtest::SeedNextRand(kvtest::DrawFor(0, 99, 0));
    EXPECT_EQ(Send(4578), 1);
    CKVItem* next = At(35, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetInt(3), 431685);
    ASSERT_NE(next->GetItemEffect(0), nullptr);
    EXPECT_EQ(next->GetItemEffect(0)->nParam, 350);
    EXPECT_FLOAT_EQ(next->GetItemEffect(0)->fBaseValue, 1.35f);
    EXPECT_EQ(next->GetEffectParam(0), 350);
    ASSERT_NE(next->GetItemEffect(1), nullptr);
    EXPECT_EQ(next->GetItemEffect(1)->nParam, 110);
}

TEST_F(RuneTest, CountersAnswerTodaysCount)
{
    m_player->SetFuWenShengJiInfo(Today(7));
    m_player->SetFuWenZhaoHuanInfo(Today(9) - (1u << 16));
    EXPECT_EQ(Send(4580), 1);
    EXPECT_EQ(Send(4581), 1);
    EXPECT_EQ(Send(4579), 1);
    EXPECT_EQ(Replies(13816), (std::vector<std::vector<int>>{{7, 0, 0}}));
    EXPECT_EQ(Replies(13817), (std::vector<std::vector<int>>{{0, 0, 0}}));
    EXPECT_EQ(Replies(13815), (std::vector<std::vector<int>>{{1, 0xFFFF, 0xFFFF}}));
}
}  // namespace
