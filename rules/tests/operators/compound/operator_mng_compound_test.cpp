// The compound over the compound panel: the entry refusals, the scan, recipe matching, the
// seal counter, the preview, the dispatch of request 4319 and the senders of compound results.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "compound_world.h"
#include "rules/functions/KVFunc_Switch.h"
#include "rules/operators/compound/CompoundScan.h"

namespace
{
using kvtest::CompoundWorld;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPlainA = 440001;
constexpr int kPlainB = 440002;
constexpr int kPlainC = 440003;

// A recipe over the IDs (sorted as the fill sorts them).
SSpecialItemCombine Recipe(DWORD id, std::vector<DWORD> items)
{
    SSpecialItemCombine recipe;
    recipe.dwID = id;
    std::fill(std::begin(recipe.dwItems), std::end(recipe.dwItems), 0xFFFFFFFFu);
    std::sort(items.begin(), items.end());
    std::copy(items.begin(), items.end(), recipe.dwItems);
    return recipe;
}

class OperatorMngCompoundTest : public testing::Test
{
protected:
    // Request 4319 through the dispatcher.
    int Request()
    {
        const uint8_t pack[10] = {10, 0, 0xDF, 0x10, 0, 0, 0, 0, 0, 0};
        return w.mng->ExplainClientMsg(pack, sizeof(pack), w.player);
    }

    CompoundWorld w;
    kvtest::ScopedTableLoad<CItemAttribTable> m_rows{g_ItemTable, kvtest::CompoundItemRows({kPlainA, kPlainB})};
};

TEST_F(OperatorMngCompoundTest, EntryRefusals)
{
    int bind = 5;
    EXPECT_EQ(w.mng->DoCompound(nullptr, bind, 0), -1);
    EXPECT_EQ(w.Compound(0, bind), -15) << "empty panel";
    EXPECT_EQ(bind, 0);

    w.player->SetInt(98, 7);  // busy
    EXPECT_EQ(w.Compound(1), -888);
    EXPECT_THAT(w.Codes(), IsEmpty());
    EXPECT_EQ(w.Compound(0), 1);
    EXPECT_THAT(w.Codes(), ElementsAre(42));
    w.player->SetInt(98, 0);

    w.player->GetItemPanel(9)->RemoveChild(w.forge->ID());
    EXPECT_EQ(w.Compound(0), -20);
}

TEST_F(OperatorMngCompoundTest, AStackStopsTheScanAndA41stItemIsRefused)
{
    CKVItem* stack = w.Lay(kPlainA);
    stack->SetInt(34, 0);
    stack->SetInt(73, -1);
    stack->SetInt(97, 2);
    w.Lay(kPlainB);
    EXPECT_EQ(w.Compound(), -33);
    stack->SetInt(97, 1);
    for (int i = 0; i < 38; ++i) w.Lay(kPlainB);
    EXPECT_EQ(w.Compound(1), -888) << "forty items are scanned; their fusion is refused";
    w.Lay(kPlainB);
    EXPECT_EQ(w.Compound(), -3);
    EXPECT_EQ(w.Panel().size(), 41u) << "nothing is consumed";
}

TEST_F(OperatorMngCompoundTest, BindValueIsTheLargestBindOtherThanFour)
{
    struct Case
    {
        std::vector<int> binds;
        int expected;
    };
    const Case cases[] = {{{4, 2}, 2}, {{4, 4}, 0}, {{1, 3}, 3}, {{0, 0}, 0}};
    for (const Case& c : cases)
    {
        CompoundWorld world;
        for (int b : c.binds) world.Lay(kPlainA)->SetInt(98, b);
        int bind = -7;
        world.Compound(1, bind);
        EXPECT_EQ(bind, c.expected) << c.binds[0] << "," << c.binds[1];
    }
}

TEST_F(OperatorMngCompoundTest, RecipesMatchTheSortedIDsExactly)
{
    w.mng->m_SpecialItemCombineList.push_back(Recipe(20000, {kPlainA, kPlainA, kPlainB}));
    struct Case
    {
        std::vector<int> laid;
        bool matches;
    };
    const Case cases[] = {
        {{kPlainB, kPlainA, kPlainA}, true},  {{kPlainA, kPlainB, kPlainA}, true},
        {{kPlainA, kPlainB}, false},          {{kPlainA, kPlainB, kPlainA, kPlainC}, false},
        {{kPlainA, kPlainB, kPlainB}, false},
    };
    for (const Case& c : cases)
    {
        CompoundWorld world;
        world.mng->m_SpecialItemCombineList = w.mng->m_SpecialItemCombineList;
        for (int id : c.laid) world.Lay(id);
        EXPECT_EQ(world.Compound(), 1);
        // A match consumes the panel and answers code 3; the forge reads the rest as a fusion
        // whose materials have no row (code 44) and keeps them.
        EXPECT_THAT(world.Codes(), ElementsAre(c.matches ? 3 : 44)) << c.laid.size();
        EXPECT_EQ(world.Panel().empty(), c.matches);
    }
}

TEST_F(OperatorMngCompoundTest, ReducedRecipesBehaveAsTheirTargets)
{
    for (DWORD recipe : {15280u, 16142u})
    {
        CompoundWorld world;
        world.mng->m_SpecialItemCombineList.push_back(Recipe(recipe, {kPlainA}));
        world.Lay(kPlainA);
        EXPECT_EQ(world.Compound(), 1);
        EXPECT_THAT(world.Codes(), ElementsAre(2)) << recipe;
    }
}

TEST_F(OperatorMngCompoundTest, SealCounterAllowsFifteenADay)
{
    w.mng->m_SpecialItemCombineList.push_back(Recipe(11909, {kPlainA}));
    const DWORD today = static_cast<DWORD>(GetToday()) & 0xFFFFu;
    struct Case
    {
        DWORD before;
        DWORD after;
        int code;
        bool consumed;
    };
    const Case cases[] = {
        {(today - 1) << 16 | 15u, today << 16 | 1u, 1, true},
        {today << 16 | 14u, today << 16 | 15u, 1, true},
        {today << 16 | 15u, today << 16 | 15u, 80, false},
    };
    for (const Case& c : cases)
    {
        CompoundWorld world;
        world.mng->m_SpecialItemCombineList = w.mng->m_SpecialItemCombineList;
        world.Lay(kPlainA);
        world.player->SetStampInfo(c.before);
        EXPECT_EQ(world.Compound(1), 1);
        EXPECT_EQ(world.player->GetStampInfo(), c.before) << "a preview counts nothing";
        EXPECT_EQ(world.Compound(), 1);
        EXPECT_EQ(world.player->GetStampInfo(), c.after);
        EXPECT_THAT(world.Codes(), ElementsAre(c.code));
        EXPECT_EQ(world.Panel().empty(), c.consumed);
    }
}

TEST_F(OperatorMngCompoundTest, PreviewChangesNothingAndTheMoveSendsItsAnswer)
{
    w.mng->m_SpecialItemCombineList.push_back(Recipe(20000, {kPlainA, kPlainB}));
    w.Lay(kPlainA)->SetInt(98, 3);
    int bind = 0;
    EXPECT_EQ(w.Compound(1, bind), -888) << "no recipe, and a refused fusion";
    EXPECT_EQ(bind, 3);
    EXPECT_TRUE(w.host.clientPacks.empty());

    // Moving the second ingredient onto the panel previews the compound.
    CKVItem* second = w.world.ItemAt(w.player, kPlainB, 1, 0, 0);
    second->SetInt(34, 1);
    ASSERT_EQ(w.mng->MoveItemInPanel(w.player, 1, 0, 0, 12, 4, 3), 1);
    const auto answers = w.host.PacksOf(13393);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].p1, 70);
    EXPECT_EQ(answers[0].p2, 3);
    EXPECT_EQ(answers[0].p3, 0xFFFF);
    EXPECT_THAT(w.Panel(), ElementsAre(kPlainA, kPlainB));
    w.host.clientPacks.clear();
    EXPECT_EQ(w.Compound(1, bind), 1);
    EXPECT_THAT(w.Panel(), ElementsAre(kPlainA, kPlainB));
    EXPECT_TRUE(w.host.clientPacks.empty());
}

TEST_F(OperatorMngCompoundTest, DispatchTurnsFailuresIntoMessages)
{
    // Killed: code 41 from the compound itself; an empty panel: message 40 with a warning.
    w.player->SetHaveKill(1);
    EXPECT_EQ(Request(), 1);
    w.player->SetHaveKill(0);
    EXPECT_EQ(Request(), 1);
    // 41 items: message 22.
    for (int i = 0; i < 41; ++i) w.Lay(kPlainA);
    EXPECT_EQ(Request(), 1);
    EXPECT_THAT(w.Codes(), ElementsAre(41, 40, 22));
    bool warned = false;
    for (const std::string& line : w.log.Texts())
        warned = warned || line.find("合成锻造失败：错误号<-15>。角色全局ID<1014>，用户ID<2014>") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(OperatorMngCompoundTest, WarSoulWashSwitchedOffChangesNothing)
{
    gFormulaParaSet.ZhanHun.ZhanHunSwitch = 0;
    w.Lay(8000001);
    w.Lay(423491);
    EXPECT_EQ(Request(), 1);
    EXPECT_THAT(w.Codes(), ElementsAre(82));
    EXPECT_THAT(w.Panel(), ElementsAre(8000001, 423491));
    EXPECT_EQ(w.host.PacksOf(13372).size(), 1u) << "功能关闭!!!";
}

TEST_F(OperatorMngCompoundTest, ATalismanMustHaveItsExperience)
{
    constexpr int kTalisman = 590071;
    w.Lay(kTalisman);
    EXPECT_EQ(w.Compound(), 0) << "no experience table";
    EXPECT_TRUE(w.host.PacksOf(13372).empty());
    kvtest::ScopedTableLoad<CFaBaoExpTable> exp(g_FaBaoExpTable,
                                                kvtest::TableRow(4, {{0, "1"}, {1, "590071"}, {2, "100"}}));
    EXPECT_EQ(w.Compound(), 0);
    EXPECT_EQ(w.host.PacksOf(13372).size(), 1u) << "经验还没有升满,还不可以升级呦!!!";
    EXPECT_THAT(w.Panel(), ElementsAre(kTalisman));
}

TEST_F(OperatorMngCompoundTest, ProStarBelowThirtyCreatesWithoutACode)
{
    w.mng->m_SpecialItemCombineList.push_back(Recipe(11100, {290001, kPlainA}));
    w.Lay(290001)->SetProStarLv(29);
    w.Lay(kPlainA);
    EXPECT_EQ(w.Compound(), 1);
    EXPECT_THAT(w.Codes(), IsEmpty());
}

TEST(OperatorMngCompoundSenders, PacksOfTheCompoundResults)
{
    CompoundWorld w;
    CKVOperatorMng::SendItemCompoundMsg(w.player, 21, -1);
    CKVOperatorMng::SendItemCompoundMsg(14, 3, 77);
    CKVOperatorMng::SendItemCompoundMsg(-1, 3, 77);
    CKVOperatorMng::SendItemCompoundMsg(nullptr, 3, 77);
    CKVOperatorMng::SendMsgComSuc(w.player);
    CKVOperatorMng::SendMsgComError(w.player, 5, 6);
    CKVOperatorMng::SendMsgConToClient(w.player, 9, 1);
    CKVOperatorMng::SendMsgConToClient(nullptr, 9, 1);
    const auto results = w.host.PacksOf(13393);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].p1, 21);
    EXPECT_EQ(results[0].p2, 0xFFFF);
    EXPECT_EQ(results[0].p3, 0xFFFF);
    EXPECT_THAT(results[0].body, ElementsAre(0xFF, 0xFF, 0xFF, 0xFF));
    EXPECT_THAT(results[1].body, ElementsAre(77, 0, 0, 0));
    const auto combine = w.host.PacksOf(13806);
    ASSERT_EQ(combine.size(), 2u);
    EXPECT_EQ(combine[0].p1, 1);
    EXPECT_EQ(combine[0].p2, 0xFFFF);
    EXPECT_EQ(combine[1].p1, 0);
    EXPECT_EQ(combine[1].p2, 5);
    EXPECT_EQ(combine[1].p3, 6);
    const auto consolidate = w.host.PacksOf(13807);
    ASSERT_EQ(consolidate.size(), 1u);
    EXPECT_EQ(consolidate[0].p1, 1);
    EXPECT_EQ(consolidate[0].p2, 9);
    EXPECT_EQ(consolidate[0].p3, 0xFFFF);
    EXPECT_TRUE(consolidate[0].body.empty());

    CKVOperatorMng::DoJustForYou(nullptr);
    CKVOperatorMng::DoJustForYou(w.player);
    EXPECT_THAT(w.host.SentWords(1067), ElementsAre(ElementsAre(14, 0, 1, 2)));
}
}  // namespace
